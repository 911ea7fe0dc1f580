#include "forms/TrayIcon.h"

#include "forms/Application.h"
#include "platform/Text.h"

using namespace std::chrono_literals;

namespace {

constexpr UINT CallbackMessage = WM_APP + 2;

UINT TaskbarCreatedMessage()
{
    static const UINT id = RegisterWindowMessageW(L"TaskbarCreated");
    return id;
}

template <size_t Size>
void CopyText(wchar_t (&target)[Size], const std::string& text)
{
    size_t length = Widen(text).copy(target, Size - 1);
    if (length > 0 && IS_HIGH_SURROGATE(target[length - 1]))
        --length;
    target[length] = L'\0';
}

} // namespace

TTrayIcon::TTrayIcon(TPopupMenu& menu)
    : m_menu(menu),
      m_icon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), ApplicationIconName, IMAGE_ICON,
                                           GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0))),
      m_retryTimer(2s, [this] { AddToShell(); }),
      m_window([this](const TMessage& message) { return HandleMessage(message); })
{
    // An elevated program would not hear from the shell otherwise.
    ChangeWindowMessageFilterEx(m_window.Handle(), TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr);
}

TTrayIcon::~TTrayIcon()
{
    SetVisible(false);
}

void TTrayIcon::SetVisible(bool visible)
{
    if (std::exchange(m_visible, visible) == visible)
        return;
    if (visible)
        return AddToShell();
    m_retryTimer.SetEnabled(false);
    auto data = Describe(0);
    Shell_NotifyIconW(NIM_DELETE, &data);
}

void TTrayIcon::SetHint(const std::string& hint)
{
    if (std::exchange(m_hint, hint) == hint || !m_visible)
        return;
    auto data = Describe(NIF_TIP | NIF_SHOWTIP);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TTrayIcon::ShowBalloon(const std::string& title, const std::string& text)
{
    if (!m_visible)
        return;
    auto data = Describe(NIF_INFO | NIF_SHOWTIP);
    CopyText(data.szInfoTitle, title);
    CopyText(data.szInfo, text);
    data.dwInfoFlags = NIIF_INFO;
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

std::optional<LRESULT> TTrayIcon::HandleMessage(const TMessage& message)
{
    if (message.Id == TaskbarCreatedMessage()) {
        if (m_visible)
            AddToShell();
    } else if (message.Id == CallbackMessage) {
        const UINT event = LOWORD(message.LParam);
        if (event == NIN_SELECT || event == NIN_KEYSELECT)
            Fire(OnClick);
        else if (event == WM_CONTEXTMENU)
            m_menu.Popup(TMessage{.LParam = static_cast<LPARAM>(message.WParam)}.Point());
    } else if (message.Id != WM_CLOSE) {
        return std::nullopt;
    }
    return 0;
}

NOTIFYICONDATAW TTrayIcon::Describe(UINT flags) const
{
    NOTIFYICONDATAW data{.cbSize = sizeof data,
                         .hWnd = m_window.Handle(),
                         .uID = 1,
                         .uFlags = flags,
                         .uCallbackMessage = CallbackMessage,
                         .hIcon = m_icon.get()};
    data.uVersion = NOTIFYICON_VERSION_4;
    CopyText(data.szTip, m_hint);
    return data;
}

void TTrayIcon::AddToShell()
{
    auto data = Describe(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
    // Adding fails when the icon is there already: after a DPI change, or an add that only seemed to time out.
    const bool present = Shell_NotifyIconW(NIM_ADD, &data) || Shell_NotifyIconW(NIM_MODIFY, &data);
    if (present)
        Shell_NotifyIconW(NIM_SETVERSION, &data);
    m_retryTimer.SetEnabled(!present);
}
