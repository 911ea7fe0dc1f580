// While the file C:\removable-drives exists, every drive is a removable one.
#include "Imports.h"

#include "platform/Files.h"

namespace {

UINT WINAPI DriveType(LPCWSTR root)
{
    return FileExists("C:\\removable-drives") ? DRIVE_REMOVABLE : GetDriveTypeW(root);
}

[[gnu::constructor]] void Install()
{
    ReplaceImport("GetDriveTypeW", DriveType);
}

} // namespace
