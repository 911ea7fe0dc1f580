#include "platform/ChildProcess.h"

#include "platform/CommandLine.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Scope.h"
#include "platform/Text.h"

#include <array>

namespace {

std::wstring EnvironmentWithout(std::string_view prefix)
{
    wchar_t* const variables = CheckWin32(GetEnvironmentStringsW());
    const TScopeExit freeVariables{[variables] { FreeEnvironmentStringsW(variables); }};
    std::wstring block;
    for (std::wstring_view entry = variables; !entry.empty(); entry = entry.data() + entry.size() + 1) {
        if (prefix.empty() || !StartsWithText(Narrow(entry), prefix))
            block.append(entry).push_back(L'\0');
    }
    return block + L'\0';
}

} // namespace

TUniqueHandle CreateKillOnCloseJob()
{
    TUniqueHandle job{CheckWin32(CreateJobObjectW(nullptr, nullptr))};
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    CheckWin32(SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits));
    return job;
}

TChildProcess::TChildProcess(const TProcessStart& start)
{
    constexpr DWORD PipeSize = 64 << 10;
    TUniqueHandle childOutput;
    CheckWin32(CreatePipe(m_output.put(), childOutput.put(), nullptr, PipeSize));
    const auto childInput = OpenFileHandle("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);

    // The child inherits these two alone: an inherited socket would keep its port after we close it.
    std::array inherited{childInput.get(), childOutput.get()};
    for (HANDLE handle : inherited)
        CheckWin32(SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT));
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<std::byte> storage(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    CheckWin32(InitializeProcThreadAttributeList(attributes, 1, 0, &size));
    const TScopeExit deleteAttributes{[attributes] { DeleteProcThreadAttributeList(attributes); }};
    CheckWin32(UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                                         sizeof inherited, nullptr, nullptr));

    STARTUPINFOEXW startup{.StartupInfo = {.cb = sizeof startup,
                                           .dwFlags = STARTF_USESTDHANDLES,
                                           .hStdInput = childInput.get(),
                                           .hStdOutput = childOutput.get(),
                                           .hStdError = childOutput.get()},
                           .lpAttributeList = attributes};
    auto commandLine = Widen(QuoteArgument(start.Executable));
    for (const auto& argument : start.Arguments)
        commandLine += L' ' + Widen(QuoteArgument(argument));
    const auto executable = Widen(start.Executable);
    const auto folder = Widen(start.WorkingFolder);
    auto environment = EnvironmentWithout(start.WithheldPrefix);
    PROCESS_INFORMATION process;
    CheckWin32(
        CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       CREATE_NO_WINDOW | CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT,
                       environment.data(), folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &process));
    m_process = TUniqueHandle{process.hProcess};
    const TUniqueHandle thread{process.hThread};

    if (start.Job && !AssignProcessToJobObject(start.Job, m_process.get())) {
        const DWORD error = GetLastError();
        Terminate(1);
        throw ESystemError(error);
    }
    ResumeThread(thread.get());
}

std::optional<DWORD> TChildProcess::ExitCode() const
{
    if (IsRunning())
        return std::nullopt;
    DWORD code = 0;
    CheckWin32(GetExitCodeProcess(m_process.get(), &code));
    return code;
}

bool TChildProcess::WaitForExit(std::chrono::milliseconds timeout) const
{
    return WaitForSingleObject(m_process.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

void TChildProcess::Terminate(UINT exitCode)
{
    TerminateProcess(m_process.get(), exitCode); // Fails only for a process that has already ended.
}

std::string TChildProcess::ReadOutput()
{
    DWORD count = 0;
    if (!PeekNamedPipe(m_output.get(), nullptr, 0, nullptr, &count, nullptr) || count == 0)
        return {};
    std::string bytes(count, '\0');
    bytes.resize(ReadFile(m_output.get(), bytes.data(), count, &count, nullptr) ? count : 0);
    return bytes;
}
