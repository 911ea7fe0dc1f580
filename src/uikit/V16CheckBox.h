// The check square and the on/off switch, and a captioned group of check boxes.
#pragma once

#include "forms/Buttons.h"

class TV16CheckBox : public TCheckBox {
public:
    TV16CheckBox(TWinControl& parent, const std::string& caption);

    bool SwitchStyle = false; // Its caption is then only for screen readers.

private:
    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;
    void HoverChanged() override;
    void PaintSwitch(TCanvas& canvas) const;
    void PaintSquare(TCanvas& canvas) const;
};

// The items fill the columns row by row.
class TCheckGroup : public TPanel {
public:
    TCheckGroup(TWinControl& parent, const std::string& caption, const std::vector<std::string>& items, int columns);

    // Bit n is item n.
    int CheckedMask() const;
    void SetCheckedMask(int mask);

    TNotifyEvent OnChange;

private:
    void Paint(TCanvas& canvas) override;
    void Resized() override;
    int CaptionHeight() const;

    std::vector<TV16CheckBox*> m_boxes;
    int m_columns;
};
