// Work that must happen when a scope ends, however it ends.
#pragma once

#include <utility>

template <class TAction>
class [[nodiscard]] TScopeExit {
public:
    explicit TScopeExit(TAction action) : m_action(std::move(action)) {}
    TScopeExit(const TScopeExit&) = delete;
    ~TScopeExit() { m_action(); }

private:
    TAction m_action;
};

// Sets a flag for a scope, then gives it its earlier value back.
class [[nodiscard]] TScopedFlag {
public:
    explicit TScopedFlag(bool& flag) : m_flag(flag), m_previous(std::exchange(flag, true)) {}
    TScopedFlag(const TScopedFlag&) = delete;
    ~TScopedFlag() { m_flag = m_previous; }

private:
    bool& m_flag;
    bool m_previous;
};
