#include "pointers/SystemCursors.h"

#include "platform/Errors.h"
#include "platform/Format.h"
#include "settings/ConfigStore.h"

namespace {

void SetDirty(bool dirty)
{
    UpdateConfigSection(CursorSection, [dirty](TJson& section) {
        if (!section.is_object())
            section = TJson::object();
        section["dirty"] = dirty;
    });
}

bool Install(TUniqueCursor cursor, int role)
{
    if (!cursor || !SetSystemCursor(cursor.get(), CursorRoles[role].SystemId))
        return false;
    cursor.release(); // Windows has destroyed it.
    return true;
}

// Copies of the system's cursors would not do: CopyImage makes a cursor of one frame from an animated one, so the busy
// and background cursors would stand still. Reloading the user's scheme brings back the animated ones as well.
void ReloadCursorScheme()
{
    CheckWin32(SystemParametersInfoW(SPI_SETCURSORS, 0, nullptr, 0));
}

} // namespace

TSystemCursors::TSystemCursors()
{
    if (JsonBool(ReadConfigSectionObject(CursorSection), "dirty")) {
        ReloadCursorScheme();
        SetDirty(false);
    }
}

TSystemCursors::~TSystemCursors()
{
    try {
        if (m_applied)
            Restore();
    } catch (const std::exception&) {
        // The mark stays set, so the next start reloads the scheme.
    }
}

void TSystemCursors::Replace(TPerRole<TUniqueCursor> cursors)
{
    SetDirty(true);
    m_applied = true;
    for (int role = 0; role < RoleCount; ++role) {
        if (!Install(std::move(cursors[role]), role)) {
            Restore();
            throw EUserError(Format("系统不支持替换光标状态 {}", role));
        }
    }
}

void TSystemCursors::Restore()
{
    if (std::exchange(m_applied, false))
        ReloadCursorScheme();
    SetDirty(false);
}
