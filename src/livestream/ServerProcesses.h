// The two outside programs of a session, and the tail of what each has printed. They end when this object goes, or
// with our process.
#pragma once

#include "platform/ChildProcess.h"

#include <mutex>
#include <thread>

class TServerProcesses {
public:
    TServerProcesses(const std::string& root, const std::string& sessionDir);
    ~TServerProcesses();

    // The media server first.
    std::vector<DWORD> Ids() const;
    // Throws, with its last output, when one of them has ended.
    void CheckRunning();
    std::string GetOutput();

private:
    struct TServer {
        TChildProcess Process;
        std::string Output;
    };

    void StartProcess(TProcessStart start);
    void DrainOutput();
    std::string GetOutput(const TServer& server);

    TUniqueHandle m_job = CreateKillOnCloseJob();
    std::vector<TServer> m_servers;
    std::mutex m_outputLock;
    std::jthread m_logPump; // A server whose pipe is full would stand still.
};
