/*
 * Builds the rows of a settings page: each helper adds one control to the parent at a design
 * position and returns it, so that the caller can adjust it further. TNativePage gives the page
 * its ground colour and font.
 */
#include "uikit/V16Pages.h"

#include "platform/Text.h"

TNativePage::TNativePage(TWinControl& parent) : TPanel(parent)
{
    SetColor(V16::Page);
    SetFontName(InterfaceFontName);
    SetFontHeight(V16::FontHeight);
}

TLabel& AddPageLabel(TWinControl& parent, const std::string& caption, int x, int y, int width)
{
    auto& label = parent.Add<TLabel>(Box(x, y, width, 20), caption);
    label.SetFontColor(V16::Text);
    return label;
}

TLabel& AddPageNote(TWinControl& parent, const std::string& caption, int x, int y, int width)
{
    auto& label = AddPageLabel(parent, caption, x, y, width);
    // These calls must follow AddPageLabel, which has already set the normal text colour.
    label.SetFontHeight(11);
    label.SetFontColor(V16::SecondaryText);
    return label;
}

TV16Button& AddPageButton(TWinControl& parent, const std::string& caption, int x, int y, int width,
                          TNotifyEvent onClick)
{
    return parent.Add<TV16Button>(Box(x, y, width, V16::InputHeight), caption, std::move(onClick));
}

TV16CheckBox& AddPageCheckBox(TWinControl& parent, const std::string& caption, int x, int y, int width)
{
    return parent.Add<TV16CheckBox>(Box(x, y, width, 24), caption);
}

TV16Combo& AddPageCombo(TWinControl& parent, std::string_view items, int x, int y, int width)
{
    // An empty string bypasses Split, so that the combo starts without items; "A|B" gives two.
    return parent.Add<TV16Combo>(Box(x, y, width, V16::InputHeight),
                                 items.empty() ? std::vector<std::string>{} : Split(items, '|'));
}
