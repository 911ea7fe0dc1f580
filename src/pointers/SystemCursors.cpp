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

TUniqueCursor Duplicate(HCURSOR cursor)
{
    return TUniqueCursor{cursor ? static_cast<HCURSOR>(CopyImage(cursor, IMAGE_CURSOR, 0, 0, 0)) : nullptr};
}

bool Install(TUniqueCursor cursor, int role)
{
    if (!cursor || !SetSystemCursor(cursor.get(), CursorRoles[role].SystemId))
        return false;
    cursor.release(); // Windows has destroyed it.
    return true;
}

} // namespace

TSystemCursors::TSystemCursors()
{
    if (JsonBool(ReadConfigSectionObject(CursorSection), "dirty")) {
        CheckWin32(SystemParametersInfoW(SPI_SETCURSORS, 0, nullptr, 0));
        SetDirty(false);
    }
    for (int role = 0; role < RoleCount; ++role)
        m_saved[role] = Duplicate(LoadCursorW(nullptr, MAKEINTRESOURCEW(CursorRoles[role].SystemId)));
}

TSystemCursors::~TSystemCursors()
{
    try {
        if (m_applied)
            Restore();
    } catch (const std::exception&) {
        // The cursors are back. The mark that could not be cleared only makes the next start reload them.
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
    if (std::exchange(m_applied, false)) {
        for (int role = 0; role < RoleCount; ++role)
            Install(Duplicate(m_saved[role].get()), role);
    }
    SetDirty(false);
}
