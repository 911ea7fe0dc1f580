// Events are std::function members that may be empty.
#pragma once

#include <functional>
#include <utility>

using TNotifyEvent = std::function<void()>;

// Calls the handler, if there is one. It runs on a copy, so it may replace or clear the event.
template <class... TParameters, class... TArguments>
void Fire(std::function<void(TParameters...)> handler, TArguments&&... arguments)
{
    if (handler)
        handler(std::forward<TArguments>(arguments)...);
}
