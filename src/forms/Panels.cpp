#include "forms/Panels.h"

TShape::TShape(TWinControl& parent, TColor color) : TControl(parent)
{
    SetColor(color);
}

void TShape::Paint(TCanvas& canvas)
{
    canvas.FillRect(ClientRect(), Color());
}

UINT AlignmentFormat(TTextAlignment alignment)
{
    return alignment == TTextAlignment::Left ? DT_LEFT : alignment == TTextAlignment::Right ? DT_RIGHT : DT_CENTER;
}

TLabel::TLabel(TWinControl& parent, const std::string& text) : TControl(parent)
{
    SetText(text);
}

void TLabel::Paint(TCanvas& canvas)
{
    const UINT lines = WordWrap ? DT_WORDBREAK | DT_EDITCONTROL
                                : DT_SINGLELINE | DT_END_ELLIPSIS | (CenterVertically ? DT_VCENTER : DT_TOP);
    canvas.Text(ClientRect(), Text(), Enabled() ? FontColor() : GetSysColor(COLOR_GRAYTEXT),
                DT_NOPREFIX | lines | AlignmentFormat(Alignment));
}

void TPageControl::SetActivePageIndex(int index)
{
    TWinControl& sheet = Sheet(index);
    if (index == m_active)
        return;
    sheet.Show();
    Sheet(std::exchange(m_active, index)).Hide();
}

void TPageControl::AdoptSheet(TWinControl& sheet, const std::string& caption)
{
    sheet.SetText(caption);
    sheet.SetVisible(m_sheets.empty());
    sheet.SetAlign(TAlign::Client);
    m_sheets.push_back(&sheet);
}
