// Replaces the cursors of the whole session, and puts them back. The "dirty" mark in the settings tells the next start
// when a crash has left them replaced.
#pragma once

#include "platform/Handles.h"
#include "pointers/CursorRoles.h"

constexpr auto CursorSection = "cursor";

namespace Closers {
inline void Cursor(HCURSOR cursor)
{
    DestroyCursor(cursor);
}
} // namespace Closers

using TUniqueCursor = TUnique<HCURSOR, Closers::Cursor>;

class TSystemCursors {
public:
    // Repairs a crash.
    TSystemCursors();
    ~TSystemCursors();

    // When Windows refuses one, the user's cursors come back and this throws.
    void Replace(TPerRole<TUniqueCursor> cursors);
    void Restore();

private:
    bool m_applied = false;
};
