#include "forms/Edits.h"

#include "platform/Errors.h"
#include "platform/Scope.h"
#include "platform/Text.h"

#include <commctrl.h>

TEdit::TEdit(TWinControl& parent, const std::string& text, bool bordered)
    : TEdit(parent, {L"EDIT", ES_AUTOHSCROLL, DWORD(bordered ? WS_EX_CLIENTEDGE : 0), true})
{
    SetText(text);
}

TEdit::TEdit(TWinControl& parent, const TWindowParams& params) : TWinControl(parent, params)
{
    TabStop = true;
    SetColor(White);
    ApplyMargins();
}

void TEdit::SetText(const std::string& text)
{
    const TScopedFlag setting{m_settingText};
    TWinControl::SetText(text);
}

void TEdit::SetTextHint(const std::string& hint)
{
    Send(EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(Widen(hint).c_str()));
}

void TEdit::AppearanceChanged()
{
    TWinControl::AppearanceChanged();
    ApplyMargins(); // A new font brings margins of its own, which do not follow the DPI.
}

void TEdit::ApplyMargins()
{
    constexpr int BorderedMargin = 4, PlainMargin = 1; // A plain edit lies in a card that keeps the text clear.
    const bool bordered = GetWindowLongW(Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE;
    const int left = Scale(bordered ? BorderedMargin : PlainMargin);
    Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, RightMargin().value_or(left)));
}

void TEdit::Command(UINT code)
{
    if (code == EN_CHANGE && !m_settingText)
        Fire(OnChange);
}

TMemo::TMemo(TWinControl& parent)
    : TEdit(parent, {L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, WS_EX_CLIENTEDGE, true})
{
    Send(EM_SETLIMITTEXT, 0);
}

void TMemo::SetText(const std::string& text)
{
    TEdit::SetText(ReplaceAll(ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n"), "\n", "\r\n"));
    UpdateScrollBar();
}

void TMemo::Command(UINT code)
{
    if (code == EN_CHANGE)
        UpdateScrollBar();
    TEdit::Command(code);
}

void TMemo::Resized()
{
    UpdateScrollBar();
    TEdit::Resized();
}

void TMemo::KeyDown(TKeyEvent& event)
{
    TEdit::KeyDown(event);
    if (!event.Handled && event.Key == 'A' && event.Shift == TShiftState{.Ctrl = true}) {
        SelectAll(); // Older multi-line edits do not know this key.
        event.Handled = true;
    }
}

bool TMemo::WantsKey(int key) const
{
    return key == VK_RETURN && !(GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY);
}

LRESULT TMemo::WndProc(const TMessage& message)
{
    if (message.Id == WM_GETDLGCODE) // Tabbing into it must not select all of its text.
        return DefaultProc(message) & ~DLGC_HASSETSEL;
    return TEdit::WndProc(message);
}

void TMemo::UpdateScrollBar()
{
    if (m_updatingScrollBar)
        return;
    const TScopedFlag updating{m_updatingScrollBar};
    const int lineHeight = MeasureText("0", Font()).Height;
    ShowScrollBar(Handle(), SB_VERT, Send(EM_GETLINECOUNT) * lineHeight > ClientRect().Height());
}

TSpinEdit::TSpinEdit(TWinControl& parent, int value, int minValue, int maxValue)
    : TEdit(parent, {L"EDIT", DWORD(ES_AUTOHSCROLL | WS_CLIPCHILDREN | (minValue >= 0 ? ES_NUMBER : 0)), 0, true}),
      m_value(value), m_minValue(minValue), m_maxValue(maxValue),
      m_arrows(CheckWin32(CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Handle(),
                                          nullptr, GetModuleHandleW(nullptr), nullptr)))
{
    // Only their direction is used: they stay in the middle of a range in which up means more.
    SendMessageW(m_arrows, UDM_SETRANGE32, -1000, 1000);
    SendMessageW(m_arrows, UDM_SETPOS32, 0, 0);
    SetValue(value);
}

int TSpinEdit::Value() const
{
    return static_cast<int>(std::clamp<int64_t>(ParseInt64(Trim(Text())).value_or(m_value), m_minValue, m_maxValue));
}

void TSpinEdit::SetValue(int value)
{
    m_value = std::clamp(value, m_minValue, m_maxValue);
    SetText(std::to_string(m_value));
}

LRESULT TSpinEdit::WndProc(const TMessage& message)
{
    if (message.Id == WM_NOTIFY) {
        const auto& change = *reinterpret_cast<NMUPDOWN*>(message.LParam);
        if (change.hdr.hwndFrom == m_arrows && change.hdr.code == UDN_DELTAPOS) {
            SetFocus();
            Step(change.iDelta);
            return TRUE; // Refuses the change of the arrows' own position.
        }
    } else if (message.Id == WM_KILLFOCUS) {
        SetValue(Value());
    } else if (message.Id == WM_ENABLE) {
        EnableWindow(m_arrows, message.WParam != 0);
    }
    return TEdit::WndProc(message);
}

void TSpinEdit::Command(UINT code)
{
    if (code == EN_CHANGE)
        m_value = Value();
    TEdit::Command(code);
}

void TSpinEdit::KeyDown(TKeyEvent& event)
{
    TEdit::KeyDown(event);
    if (!event.Handled && (event.Key == VK_UP || event.Key == VK_DOWN)) {
        event.Handled = true;
        Step(event.Key == VK_UP ? 1 : -1);
    }
}

void TSpinEdit::Resized()
{
    const int width = Scale(ArrowsWidth);
    MoveWindow(m_arrows, Width() - width, 0, width, Height(), TRUE);
    ApplyMargins();
    TEdit::Resized();
}

std::optional<int> TSpinEdit::RightMargin() const
{
    return Scale(ArrowsWidth);
}

void TSpinEdit::Step(int by)
{
    const int before = Value();
    SetValue(before + by);
    if (m_value != before)
        Fire(OnChange);
}
