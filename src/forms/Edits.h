// Native text boxes. OnChange reports what the user did; setting a value from code does not fire it.
#pragma once

#include "forms/WinControl.h"

class TEdit : public TWinControl {
public:
    TEdit(TWinControl& parent, const std::string& text, bool bordered = false);

    void SetText(const std::string& text) override;
    void SetReadOnly(bool readOnly) { Send(EM_SETREADONLY, readOnly); }
    // Grey text that shows while the box is empty.
    void SetTextHint(const std::string& hint);
    void SelectAll() { Send(EM_SETSEL, 0, -1); }

    TNotifyEvent OnChange;

protected:
    TEdit(TWinControl& parent, const TWindowParams& params);
    void Command(UINT code) override;
    void AppearanceChanged() override;
    void ApplyMargins();
    // The left margin's when empty.
    virtual std::optional<int> RightMargin() const { return std::nullopt; }

private:
    bool m_settingText = false;
};

// Several lines, wrapped, with a scroll bar when they do not fit.
class TMemo : public TEdit {
public:
    explicit TMemo(TWinControl& parent);

    // Any kind of line end becomes CR LF.
    void SetText(const std::string& text) override;

private:
    void Command(UINT code) override;
    void Resized() override;
    void KeyDown(TKeyEvent& event) override;
    bool WantsKey(int key) const override;
    LRESULT WndProc(const TMessage& message) override;
    void UpdateScrollBar();

    bool m_updatingScrollBar = false;
};

// An integer in a range, with up and down arrows.
class TSpinEdit : public TEdit {
public:
    TSpinEdit(TWinControl& parent, int value, int minValue, int maxValue);

    // Always in the range; while the text is not a number, the last one that was.
    int Value() const;
    void SetValue(int value);

protected:
    LRESULT WndProc(const TMessage& message) override;

private:
    void Command(UINT code) override;
    void KeyDown(TKeyEvent& event) override;
    void Resized() override;
    std::optional<int> RightMargin() const override;
    void Step(int by);

    static constexpr int ArrowsWidth = 16;
    int m_value, m_minValue, m_maxValue;
    HWND m_arrows; // A child of the edit.
};
