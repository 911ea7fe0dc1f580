// A hidden child process whose output and errors come through one pipe.
#pragma once

#include "platform/Handles.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A job whose processes all end when its last handle closes, which includes our own death.
TUniqueHandle CreateKillOnCloseJob();

struct TProcessStart {
    std::string Executable;
    std::vector<std::string> Arguments;
    std::string WorkingFolder;  // Empty: ours.
    HANDLE Job = nullptr;       // The child joins it before it runs.
    std::string WithheldPrefix; // Our environment variables whose names begin with it, in any case, are left out.
};

// Destroying the object does not end the process.
class TChildProcess {
public:
    explicit TChildProcess(const TProcessStart& start);

    DWORD Id() const { return GetProcessId(m_process.get()); }
    // Nothing while it runs.
    std::optional<DWORD> ExitCode() const;
    bool IsRunning() const { return !WaitForExit({}); }
    bool WaitForExit(std::chrono::milliseconds timeout) const;
    void Terminate(UINT exitCode);

    // What is waiting in the pipe now; never blocks.
    std::string ReadOutput();

private:
    TUniqueHandle m_process;
    TUniqueHandle m_output;
};
