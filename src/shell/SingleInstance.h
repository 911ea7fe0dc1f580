// One running program for each logon; a second launch asks it to open its settings.
#pragma once

#include "platform/Handles.h"

// Asks to open the settings window. Every launch makes its end of the request before it looks for another instance:
// by the time a second launch finds the first one's mutex, the first already holds the request, so it cannot be lost.
class TOpenSettingsRequests {
public:
    TOpenSettingsRequests();
    // What a second launch does.
    void Send();
    // What the running instance does: true once for any number of launches since the last call.
    bool Take();

private:
    TUniqueHandle m_event;
};

// False when another instance runs. Make the requests first; keep the mutex for as long as this instance runs.
bool ClaimSingleInstance(TUniqueHandle& mutex);
// Whether this process claimed the mutex: it alone may deal with what the program's dead runs left. False in a
// preview run, which claims nothing, and in one that runs unguarded because the mutex could not be made.
bool HoldsSingleInstance();
