// Containers and the simple controls that we paint ourselves.
#pragma once

#include "forms/WinControl.h"

// A plain window in its colour; also the base of custom-drawn controls that take the focus.
class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl& parent, DWORD style = 0) : TWinControl(parent, {.Style = style}) {}
};

// Draws through OnPaint, over whatever its parent has painted.
using TPaintBox = TControl;

// A rectangle in one colour.
class TShape : public TControl {
public:
    TShape(TWinControl& parent, TColor color);

private:
    void Paint(TCanvas& canvas) override;
};

enum class TTextAlignment { Left, Right, Center };

// DrawText's flag for it.
UINT AlignmentFormat(TTextAlignment alignment);

// Text on its parent's background. One line that is too long ends in an ellipsis.
class TLabel : public TControl {
public:
    TLabel(TWinControl& parent, const std::string& text);

    TTextAlignment Alignment = TTextAlignment::Left;
    bool CenterVertically = false;
    bool WordWrap = false;

private:
    void Paint(TCanvas& canvas) override;
};

// Shows one of its sheets at a time. It has no tabs: its owner switches pages.
class TPageControl : public TPanel {
public:
    using TPanel::TPanel;

    // The first sheet is the active one.
    template <class TSheet = TPanel, class... TArguments>
    TSheet& AddSheet(const std::string& caption, TArguments&&... arguments)
    {
        auto& sheet = Add<TSheet>(Box({}, DesignBounds().Size()), std::forward<TArguments>(arguments)...);
        AdoptSheet(sheet, caption);
        return sheet;
    }
    TWinControl& Sheet(int index) const { return *m_sheets.at(index); }
    void SetActivePageIndex(int index);

private:
    void AdoptSheet(TWinControl& sheet, const std::string& caption);

    std::vector<TWinControl*> m_sheets;
    int m_active = 0;
};
