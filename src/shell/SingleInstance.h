// One running program for each logon; a second launch asks it to open its settings.
#pragma once

#include "platform/Handles.h"

// False when another instance runs. Keep the mutex for as long as this one does.
bool ClaimSingleInstance(TUniqueHandle& mutex);

void RequestOpenSettings();

// The running instance's end of that request.
class TOpenSettingsRequests {
public:
    TOpenSettingsRequests();
    // True once for any number of launches since the last call.
    bool Take();

private:
    TUniqueHandle m_event;
};
