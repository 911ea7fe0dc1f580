// The real program with one clock showing, beside an empty tray program: this one, started with "empty".
#include "Bench.h"

#include "platform/ChildProcess.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "settings/ConfigStore.h"

#include <psapi.h>
#include <shellapi.h>
#include <tlhelp32.h>

using namespace std::chrono_literals;

namespace {

constexpr auto EmptyClassName = L"Bench.Empty";
constexpr auto SettlingTime = 10s;
constexpr auto WatchingTime = 30s;

int RunEmptyTrayProgram()
{
    const WNDCLASSW info{.lpfnWndProc = DefWindowProcW, .lpszClassName = EmptyClassName};
    RegisterClassW(&info);
    NOTIFYICONDATAW icon{.cbSize = sizeof icon, .uFlags = NIF_ICON, .hIcon = LoadIconW(nullptr, IDI_APPLICATION)};
    icon.hWnd = CreateWindowW(EmptyClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    Shell_NotifyIconW(NIM_ADD, &icon);
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
        DispatchMessageW(&message);
    return 0;
}

// Thread by thread, because Wine's GetProcessTimes answers 0 for another process.
double CpuMilliseconds(DWORD processId)
{
    const TUniqueHandle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0)};
    uint64_t ticks = 0;
    THREADENTRY32 entry{.dwSize = sizeof entry};
    for (bool more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != processId)
            continue;
        const TUniqueHandle thread{OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID)};
        if (FILETIME created, exited, kernel, user; GetThreadTimes(thread.get(), &created, &exited, &kernel, &user))
            ticks += std::bit_cast<uint64_t>(kernel) + std::bit_cast<uint64_t>(user);
    }
    return ticks / 10'000.0;
}

PROCESS_MEMORY_COUNTERS MemoryOf(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters{.cb = sizeof counters};
    CheckWin32(GetProcessMemoryInfo(process, &counters, sizeof counters));
    return counters;
}

double Mebibytes(double bytes)
{
    return bytes / (1 << 20);
}

struct TFigures {
    double StartMs, CpuPercent, PrivateMiB, GrowthMiB;
};

TFigures Measure(TProcessStart start, const wchar_t* className)
{
    const auto job = CreateKillOnCloseJob();
    start.Job = job.get();
    std::optional<TChildProcess> child;
    HWND window = nullptr;
    const double startMs = Milliseconds([&] {
        child.emplace(start);
        while (!(window = FindWindowW(className, nullptr)) && child->IsRunning())
            Sleep(1);
        SendMessageW(window, WM_NULL, 0, 0); // Answered once its message loop runs.
    });
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    const TUniqueHandle process{CheckWin32(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id))};

    std::this_thread::sleep_for(SettlingTime);
    const double cpu = CpuMilliseconds(id), memory = MemoryOf(process.get()).PagefileUsage;
    const double watched = Milliseconds([] { std::this_thread::sleep_for(WatchingTime); });
    const double finalMemory = MemoryOf(process.get()).PagefileUsage;
    return {startMs, 100 * (CpuMilliseconds(id) - cpu) / watched, Mebibytes(finalMemory),
            Mebibytes(finalMemory - memory)};
}

} // namespace

int main(int count, char**)
{
    if (count > 1)
        return RunEmptyTrayProgram();
    WriteConfigSection("widgets", ParseJson(R"({"instances": [{"template": 0, "enabled": true}]})").value());
    const auto floor = Measure({ProgramPath(), {"empty"}}, EmptyClassName);
    const auto program = Measure({JoinPath(ProgramFolder(), "Vendrel.exe")}, L"Vendrel.Main");
    Report("start-up, until messages are answered", program.StartMs, floor.StartMs, "ms");
    Report("idle CPU", program.CpuPercent, "% of a core");
    Report("idle CPU of the empty program", floor.CpuPercent, "% of a core");
    Report("private memory", program.PrivateMiB, floor.PrivateMiB, "MiB");
    Report("private memory gained in 30 s", program.GrowthMiB, "MiB");
}
