// The work folders under "Sessions" beside config.json, one for each run of an outside program.
#pragma once

#include "platform/Handles.h"
#include "platform/Locks.h"

#include <optional>

#include <string>
#include <string_view>

// Creates "Sessions\<kind>-{GUID}". This process owns the folder while the object lives, and owns it through a file
// that the system deletes when the process ends, however it ends.
class TSessionFolder {
public:
    explicit TSessionFolder(std::string_view kind);

    const std::string& Path() const { return m_path; }
    // Gives ownership up; the folder and what is in it stay until someone removes them.
    void Release() { m_owner.reset(); }

private:
    std::string m_path;
    TUniqueHandle m_owner;
};

// Removes, with their content, the work folders that no live process owns, such as those a crash left behind.
void RemoveOrphanedSessionFolders();

// Held, by every process on the same data folder, while a work folder and its owner file are made and while unowned
// folders are removed: so no folder is ever seen before its owner file. Nothing when it has been held for too long.
std::optional<THeldMutex> LockSessionFolders();
