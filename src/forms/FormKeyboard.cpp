// A form's keyboard: key preview, the tab order, the default and cancel buttons, and who has the focus.
#include "forms/Form.h"

#include "forms/Buttons.h"

TWinControl* TForm::ActiveControl() const
{
    return IsChild(Handle(), m_activeWindow) ? Containing(m_activeWindow) : nullptr;
}

bool TForm::DispatchKey(const MSG& message)
{
    TWinControl* focused = Containing(message.hwnd);
    TKeyEvent event{static_cast<int>(message.wParam), CurrentShiftState()};
    if (!focused || event.Key == VK_PROCESSKEY || focused->WantsKey(event.Key))
        return false;
    TForm& form = focused->Form();
    const auto life = focused->Watch();
    if (form.KeyPreview && focused != &form)
        form.KeyDown(event);
    if (!event.Handled && !life.expired())
        focused->KeyDown(event);
    return event.Handled || life.expired() || form.HandleDialogKey(*focused, event);
}

bool TForm::HandleDialogKey(TWinControl& focused, const TKeyEvent& event)
{
    if (event.Shift.Alt || event.Shift.Ctrl || event.Shift.Win)
        return false;
    TButton* button = nullptr;
    switch (event.Key) {
    case VK_TAB:
        Send(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
        FocusNext(!event.Shift.Shift);
        return true;
    case VK_RETURN:
        button = dynamic_cast<TButton*>(&focused);
        if (!button)
            button = DefaultButton;
        break;
    case VK_ESCAPE:
        button = CancelButton;
        break;
    default:
        return false;
    }
    if (button && CanFocus(*button))
        static_cast<TControl*>(button)->Click();
    return true; // An edit would beep at it.
}

std::vector<TWinControl*> TForm::TabStops()
{
    std::vector<TWinControl*> stops;
    const auto collect = [&stops](const auto& self, const TWinControl& parent) -> void {
        for (const auto& child : parent.Controls()) {
            TWinControl* control = child->AsWinControl();
            if (!control || !control->Visible() || !control->Enabled())
                continue;
            if (control->TabStop)
                stops.push_back(control);
            self(self, *control);
        }
    };
    collect(collect, *this);
    return stops;
}

bool TForm::CanFocus(const TWinControl& control) const
{
    for (const TWinControl* level = &control; level != this; level = level->Parent()) {
        if (!level->Visible() || !level->Enabled())
            return false;
    }
    return true;
}

void TForm::FocusNext(bool forward)
{
    auto stops = TabStops();
    if (stops.empty())
        return;
    if (!forward)
        std::ranges::reverse(stops);
    auto next = std::ranges::find(stops, ActiveControl());
    if (next == stops.end() || ++next == stops.end())
        next = stops.begin();

    TWinControl& control = **next;
    control.SetFocus();
    if (control.Send(WM_GETDLGCODE) & DLGC_HASSETSEL)
        control.Send(EM_SETSEL, 0, -1);
    for (TWinControl* level = control.Parent(); level; level = level->Parent())
        level->Reveal(Box(level->ScreenToClient(control.ClientToScreen({})), control.Bounds().Size()));
}

void TForm::RestoreFocus()
{
    if (TWinControl* active = ActiveControl(); active && CanFocus(*active))
        active->SetFocus();
    else if (const auto stops = TabStops(); !stops.empty())
        stops.front()->SetFocus();
}
