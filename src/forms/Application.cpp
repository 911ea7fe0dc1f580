#include "forms/Application.h"

#include "forms/Dialogs.h"
#include "forms/Form.h"
#include "platform/Scope.h"

#include <commctrl.h>

namespace {

constexpr UINT RunPostedMessage = WM_APP + 1;

TApplication* currentApplication = nullptr;
int runningHandlers = 0;

void DestroyEach(std::vector<std::unique_ptr<TForm>>& forms)
{
    // One at a time, outside the list: a destructor may release another form.
    while (!forms.empty()) {
        const auto form = std::move(forms.back());
        forms.pop_back();
    }
}

bool IsButtonPress(UINT id)
{
    constexpr UINT Presses[] = {WM_LBUTTONDOWN,   WM_RBUTTONDOWN,   WM_MBUTTONDOWN,  WM_LBUTTONDBLCLK,
                                WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_NCLBUTTONDOWN};
    return std::ranges::count(Presses, id) != 0;
}

} // namespace

TApplication& Application()
{
    return *currentApplication;
}

TApplication::TApplication(std::string title)
    : m_title(std::move(title)), m_window([this](const TMessage& message) { return HandleMessage(message); })
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    currentApplication = this;
}

TApplication::~TApplication()
{
    DestroyOwnedForms();
    currentApplication = nullptr;
}

void TApplication::Run()
{
    RunUntil([] { return false; });
}

void TApplication::RunUntil(const std::function<bool()>& done)
{
    while (!m_terminated && !done()) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            Dispatch(message);
        else if (!m_terminated && !done()) // Peeking has run the messages that other threads sent.
            WaitMessage();
    }
}

void TApplication::ProcessMessages()
{
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        Dispatch(message);
}

void TApplication::Terminate()
{
    m_terminated = true;
    PostQuitMessage(0); // Ends the loops of Windows' own dialogs too.
}

void TApplication::Post(TNotifyEvent action)
{
    const std::scoped_lock guard{m_postedLock};
    m_posted.push_back(std::move(action));
    PostMessageW(Handle(), RunPostedMessage, 0, 0);
}

void TApplication::Release(std::unique_ptr<TForm> form)
{
    if (!form)
        return;
    const THandlerScope scope; // Its end wakes the message loop.
    m_releasedForms.emplace_back(std::move(form))->Hide();
}

void TApplication::DestroyOwnedForms()
{
    DestroyEach(m_ownedForms);
    DestroyEach(m_releasedForms);
}

std::optional<LRESULT> TApplication::HandleMessage(const TMessage& message)
{
    if (message.Id == WM_CLOSE)
        return 0; // Its end would take every window that it owns along.
    if (message.Id != RunPostedMessage)
        return std::nullopt;
    TNotifyEvent action;
    if (const std::scoped_lock guard{m_postedLock}; !m_posted.empty()) {
        action = std::move(m_posted.front());
        m_posted.pop_front();
    }
    Fire(std::move(action));
    return 0;
}

void TApplication::Dispatch(const MSG& message)
{
    bool handled = message.message == WM_QUIT;
    if (handled)
        m_terminated = true;
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        handled = true; // Also when the handler throws.
        RunHandler(THandlerKind::Action, [&] { handled = TForm::DispatchKey(message); });
    }
    if (IsButtonPress(message.message)) {
        RunHandler(THandlerKind::Action, [&] {
            for (const TForm* form : std::vector{m_forms})
                Fire(form->OnPressInApplication, message.hwnd);
        });
    }
    if (!handled) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DestroyReleasedForms();
}

void TApplication::ReleaseIfOwned(TForm& form)
{
    const auto owned = std::ranges::find(m_ownedForms, &form, &std::unique_ptr<TForm>::get);
    if (owned == m_ownedForms.end())
        return;
    auto taken = std::move(*owned);
    m_ownedForms.erase(owned);
    Release(std::move(taken));
}

void TApplication::DestroyReleasedForms()
{
    if (runningHandlers == 0)
        DestroyEach(m_releasedForms);
}

void TApplication::ShowException(const std::string& message)
{
    if (m_showingException)
        return;
    const TScopedFlag showing{m_showingException};
    if (OnException)
        OnException(message);
    else
        ShowErrorMessage(message);
}

THandlerScope::THandlerScope()
{
    ++runningHandlers;
}

THandlerScope::~THandlerScope()
{
    // The message loop destroys released forms after a message, and a nested loop may have taken the last one.
    if (--runningHandlers == 0 && currentApplication && !currentApplication->m_releasedForms.empty())
        PostMessageW(currentApplication->Handle(), WM_NULL, 0, 0);
}

void THandlerScope::Report(THandlerKind kind, const std::string& message)
{
    TApplication* application = currentApplication;
    if (!application)
        return;
    if (kind == THandlerKind::Action)
        application->ShowException(message);
    else if (application->m_recurringFailures.insert(message).second)
        application->Post([application, message] { application->ShowException(message); });
}
