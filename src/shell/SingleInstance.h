// One running program for each logon. A second launch asks it to open its settings; a launch while it is exiting waits
// for its end, and then runs in its place.
#pragma once

#include "platform/Handles.h"

class TSingleInstance {
public:
    // Makes this launch's end of the requests before it looks for another instance: by the time a second launch finds
    // the first one, the first already holds the request, so it cannot be lost.
    TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    // Lets go of the instance only now, at the very end: a launch that waits for it starts after everything here.
    ~TSingleInstance();

    // True when this process is now the running instance: there was none, or the one there was has ended (which it
    // waits for when that one is exiting). False when another runs; if askToOpenSettings, that one was asked to open
    // its settings and has taken the request. A launch that is still waiting for that when the exit begins waits for
    // the end and runs in its place. Call it on the thread that keeps the object.
    bool Claim(bool askToOpenSettings);
    // What the running instance does: true once for any number of launches since the last call; false once exiting.
    bool TakeOpenSettingsRequest();
    // From now on, a launch waits for this process to end and then starts, rather than asking it.
    void BeginExit();

private:
    bool BecomeInstance();

    TUniqueHandle m_requests;
    TUniqueHandle m_exiting; // Set while the running instance exits; it stays open until after m_instance is let go.
    TUniqueHandle m_instance;
    bool m_running = false, m_owner = false, m_exitBegun = false;
};

// Whether this process is the running instance: it alone may deal with what the program's dead runs left. False in a
// preview run, which claims nothing, and in one that runs unguarded because the mutex could not be made.
bool HoldsSingleInstance();
