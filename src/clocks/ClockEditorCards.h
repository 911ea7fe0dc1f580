// The cards of the clock page's editor column, each of which shows and writes one group of a clock's settings.
#pragma once

#include "clocks/ClockInputs.h"
#include "uikit/V16Slider.h"

constexpr int EditorCardWidth = 185;

inline void SetDesignTop(TControl& control, int top)
{
    control.SetBounds(control.DesignBounds().Offset({0, top - control.DesignBounds().Top}));
}

class TEditorCard : public TV16Card {
public:
    virtual bool BelongsTo(int style) const = 0;
    // These two are called only for a clock that the card belongs to.
    virtual void Load(const TClockInstance& clock) = 0;
    // Throws what the user must mend. A value that its input cannot show stays as it is until the user changes that.
    virtual void ApplyTo(TClockInstance& clock) const = 0;
    // For the clock last loaded.
    int DesignHeight() const { return m_designHeight; }

    TNotifyEvent OnChange;

protected:
    static constexpr int InputLeft = 91, InputWidth = 86, CaptionWidth = 79;
    static constexpr int FirstRowTop = 32, RowPitch = 41;

    TEditorCard(TWinControl& parent, const std::string& title, int height);

    void SetDesignHeight(int height) { m_designHeight = height; }
    TNotifyEvent Notifier();

    // On a level with its input.
    TLabel& AddCaption(const std::string& caption, const TRect& input);
    // A row's caption and, below the first row, the line above it; y is the row's top.
    void AddRowLabel(const std::string& caption, int y, const TRect& input);
    static TRect RowInput(int y, int height = V16::InputHeight) { return Box(InputLeft, y + 6, InputWidth, height); }
    TV16CheckBox& AddCheckRow(const std::string& caption, int y);
    TV16Combo& AddComboRow(const std::string& caption, int y, std::string_view items);
    TKeyCombo& AddKeyRow(const std::string& caption, int y, std::span<const std::string_view> keys,
                         std::span<const std::string_view> captions);
    TV16Slider& AddSliderRow(const std::string& caption, int y, int minValue, int maxValue);
    TV16Button& AddColorRow(const std::string& caption, int y, TNotifyEvent onClick);

private:
    int m_designHeight;
};

// Every clock has this one.
class TDesktopCard : public TEditorCard {
public:
    explicit TDesktopCard(TWinControl& parent);

    bool BelongsTo(int) const override { return true; }
    void Load(const TClockInstance& clock) override;
    void ApplyTo(TClockInstance& clock) const override;
    TColor Accent() const { return m_accentButton.Color(); }

    TV16CheckBox& EnabledCheck;

private:
    void ChooseAccent();

    TV16CheckBox &m_lockedCheck, &m_throughCheck;
    TV16Combo &m_monitorCombo, &m_positionCombo, &m_themeCombo;
    TV16Button& m_accentButton;
    TV16Slider &m_opacitySlider, &m_scaleSlider;
    TKeyCombo& m_fontCombo;
    bool m_monitorChosen = false;
};

// Adds the cards that only some templates have, in the order in which they are stacked.
std::vector<TEditorCard*> AddTemplateCards(TWinControl& parent, const TDesktopCard& desktop);
