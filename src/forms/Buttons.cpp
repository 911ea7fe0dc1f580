#include "forms/Buttons.h"

TButton::TButton(TWinControl& parent, const std::string& caption, TNotifyEvent onClick, DWORD style)
    : TWinControl(parent, {.ClassName = L"BUTTON", .Style = style, .Native = true})
{
    TabStop = true;
    OnClick = std::move(onClick);
    SetText(caption);
}

void TButton::Command(UINT code)
{
    // An owner-drawn button reports the second of two quick clicks as a double click.
    if (code == BN_CLICKED || code == BN_DOUBLECLICKED)
        Click();
}

TCheckBox::TCheckBox(TWinControl& parent, const std::string& caption)
    : TWinControl(parent, {.ClassName = L"BUTTON", .Style = BS_AUTOCHECKBOX, .Native = true})
{
    TabStop = true;
    SetText(caption);
}

void TCheckBox::Command(UINT code)
{
    if (code == BN_CLICKED)
        Fire(OnChange);
}

void TSpeedButton::SetDown(bool down)
{
    if (std::exchange(m_down, down) == down)
        return;
    Invalidate();
    if (!down || GroupIndex == 0)
        return;
    for (const auto& sibling : Parent()->Controls()) {
        auto* button = dynamic_cast<TSpeedButton*>(sibling.get());
        if (button && button != this && button->GroupIndex == GroupIndex)
            button->SetDown(false);
    }
}

void TSpeedButton::MouseDown(const TMouseEvent& event)
{
    Invalidate();
    TControl::MouseDown(event);
}

void TSpeedButton::MouseUp(const TMouseEvent& event)
{
    Invalidate();
    TControl::MouseUp(event);
}

void TSpeedButton::Click()
{
    if (GroupIndex != 0)
        SetDown(true);
    TControl::Click();
}

void TSpeedButton::HoverChanged()
{
    Invalidate();
}
