#include "livestream/ServerProcesses.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Paths.h"

namespace {

constexpr size_t KeptOutputBytes = 6000;
constexpr DWORD PumpIntervalMs = 20;
constexpr std::chrono::milliseconds ExitTimeout{1000};

} // namespace

TServerProcesses::TServerProcesses(const std::string& root, const std::string& sessionDir)
{
    // SRS lets such variables override its configuration file.
    StartProcess({.Executable = JoinPath(root, "runtime\\live\\srs.exe"),
                  .Arguments = {"-c", "srs.conf"},
                  .WorkingFolder = sessionDir,
                  .WithheldPrefix = "SRS_"});
    StartProcess({.Executable = JoinPath(root, "runtime\\live\\lighttpd.exe"),
                  .Arguments = {"-D", "-f", "lighttpd.conf"},
                  .WorkingFolder = sessionDir});
    m_logPump = std::jthread{[this](std::stop_token stop) {
        try {
            for (; !stop.stop_requested(); Sleep(PumpIntervalMs))
                DrainOutput();
        } catch (const std::exception& error) {
            OutputDebugStringA(error.what()); // Each poll drains the pipes too, and reports what goes wrong.
        }
    }};
}

TServerProcesses::~TServerProcesses()
{
    m_logPump = {};
    m_job.reset();
    for (auto& server : m_servers) {
        server.Process.Terminate(0);
        server.Process.WaitForExit(ExitTimeout);
    }
}

std::vector<DWORD> TServerProcesses::Ids() const
{
    std::vector<DWORD> ids;
    for (const auto& server : m_servers)
        ids.push_back(server.Process.Id());
    return ids;
}

void TServerProcesses::CheckRunning()
{
    DrainOutput();
    for (size_t slot = 0; slot < m_servers.size(); ++slot) {
        if (!m_servers[slot].Process.IsRunning())
            throw EUserError(Format("Live component exited ({}): {}", slot, GetOutput(m_servers[slot])));
    }
}

std::string TServerProcesses::GetOutput()
{
    std::string output;
    for (const auto& server : m_servers)
        output += GetOutput(server);
    return output;
}

std::string TServerProcesses::GetOutput(const TServer& server)
{
    DrainOutput();
    const std::scoped_lock guard{m_outputLock};
    return server.Output;
}

void TServerProcesses::StartProcess(TProcessStart start)
{
    if (!FileExists(start.Executable))
        throw EUserError("Missing component: " + start.Executable);
    start.Job = m_job.get();
    m_servers.push_back({TChildProcess{start}});
}

void TServerProcesses::DrainOutput()
{
    const std::scoped_lock guard{m_outputLock};
    for (auto& [process, output] : m_servers) {
        output += process.ReadOutput();
        if (output.size() > KeptOutputBytes)
            output.erase(0, output.size() - KeptOutputBytes);
    }
}
