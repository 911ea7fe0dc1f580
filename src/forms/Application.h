// The application: its message loop, the life of released forms, and the report of exceptions that leave a handler.
#pragma once

#include "forms/Window.h"
#include "platform/Com.h"
#include "platform/Event.h"

#include <deque>
#include <memory>
#include <mutex>
#include <set>

class TForm;

constexpr auto ApplicationIconName = L"MAINICON";

// One lives on the GUI thread's stack, longer than any window.
class TApplication {
public:
    explicit TApplication(std::string title);
    ~TApplication();

    const std::string& Title() const { return m_title; }
    // A hidden window, the owner of windows that stay out of the task bar.
    HWND Handle() const { return m_window.Handle(); }

    void Run();
    // Handles messages until the condition holds or the application is terminated.
    void RunUntil(const std::function<bool()>& done);
    // Handles the messages that are waiting.
    void ProcessMessages();
    void Terminate();

    // Runs the action on the GUI thread, after the current message. Any thread may call this.
    void Post(TNotifyEvent action);

    // Every living form, oldest first.
    const std::vector<TForm*>& Forms() const { return m_forms; }

    // A form that nobody else keeps: it is destroyed after it closes, or with the application.
    template <class TNewForm, class... TArguments>
    TNewForm& CreateForm(TArguments&&... arguments)
    {
        auto form = std::make_unique<TNewForm>(std::forward<TArguments>(arguments)...);
        auto& created = *form;
        m_ownedForms.push_back(std::move(form));
        return created;
    }

    // Hides the form now and destroys it once no handler is running, so a form's own handler may call this.
    void Release(std::unique_ptr<TForm> form);
    // Destroys the forms made by CreateForm and those released; for use before what they refer to goes.
    void DestroyOwnedForms();

    // Takes the place of the message box that shows an exception.
    std::function<void(const std::string& message)> OnException;

private:
    friend class TForm;
    friend class THandlerScope;

    std::optional<LRESULT> HandleMessage(const TMessage& message);
    void Dispatch(const MSG& message);
    void ReleaseIfOwned(TForm& form);
    void DestroyReleasedForms();
    void ShowException(const std::string& message);

    std::string m_title;
    TComApartment m_apartment{COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE};
    bool m_terminated = false;
    bool m_showingException = false;
    std::set<std::string> m_recurringFailures;
    std::mutex m_postedLock;
    std::deque<TNotifyEvent> m_posted;
    std::vector<TForm*> m_forms;
    THiddenWindow m_window;
    std::vector<std::unique_ptr<TForm>> m_ownedForms;
    std::vector<std::unique_ptr<TForm>> m_releasedForms;
};

TApplication& Application();

enum class THandlerKind {
    Action,    // Each failure is shown.
    Recurring, // Painting and timers: each different failure is shown once, after the handler has ended.
};

// Counts the handlers on the stack; use RunHandler.
class THandlerScope {
public:
    THandlerScope();
    THandlerScope(const THandlerScope&) = delete;
    ~THandlerScope();
    static void Report(THandlerKind kind, const std::string& message);
};

// The way into our code from Windows: no exception gets past it.
template <class THandler>
void RunHandler(THandlerKind kind, THandler&& handler) noexcept
{
    const THandlerScope scope;
    try {
        handler();
    } catch (const std::exception& error) {
        THandlerScope::Report(kind, error.what());
    }
}
