// The real program with one clock showing, beside floors started from this program: an empty tray program ("empty"),
// and a bare program that presents the same clock's pixels through Direct3D 11 and DirectComposition at the same rate
// ("presenting"). A second presenting program uploads the pixels through Direct2D as the clock does ("direct2d"), which
// shows what that path costs where Direct2D is drawn in software. All run at the same time; CPU is split by thread.
#include "Bench.h"

#include "clocks/AlphaPixelUpload.h"
#include "clocks/AlphaWidgetRaster.h"
#include "platform/ChildProcess.h"
#include "platform/Com.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/ConfigStore.h"

#include <d3d11.h>
#include <dcomp.h>
#include <map>
#include <psapi.h>
#include <shellapi.h>
#include <tlhelp32.h>
#include <winternl.h>

using namespace std::chrono_literals;

namespace {

// The class names are also how the watching process finds the windows of the programs it started.
constexpr auto EmptyClassName = L"Bench.Empty";
constexpr auto PresentingClassName = L"Bench.Presenting", Direct2DClassName = L"Bench.Direct2D";
constexpr auto FramesProperty = L"Vendrel.CommittedFrames"; // The clock's window counts its frames under this name.
// Keeps the work that follows a start out of the idle figures.
constexpr auto SettlingTime = 10s;
constexpr auto DefaultWatchingTime = 600s;
// The same template as the clock that RunPresentingProgram paints; the two have to change
// together, or the floor would present another picture.
constexpr auto ClockJson = R"({"template": 0, "enabled": true})";

// A hidden window, a tray icon and a message loop, and nothing else. Nothing here posts WM_QUIT,
// so the program runs until its watcher ends it through the job.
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

// What the clock cannot avoid: a device, a composition surface, and one upload and commit of its pixels whenever its
// seconds change. The pixels are the clock's own, painted once.
int RunPresentingProgram(bool throughDirect2D)
{
    // Has to come before the window is created, so that Windows does not scale its pixels.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    TClockInstance clock{0};
    const TSize size = ClockPixelSize(clock.Template, clock.Scale, DesignDpi);
    TAlphaWidgetRaster raster{size};
    raster.Render(clock, NowUtc());
    // A reference into the raster, which therefore has to live as long as frames are presented.
    const TBitmap& picture = raster.Picture();

    const auto className = throughDirect2D ? Direct2DClassName : PresentingClassName;
    const WNDCLASSW info{.lpfnWndProc = DefWindowProcW, .lpszClassName = className};
    RegisterClassW(&info);
    // Without a redirection bitmap, the window shows just what DirectComposition puts there and
    // takes no memory for a second copy.
    HWND window = CheckWin32(CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_NOREDIRECTIONBITMAP, className,
                                             L"", WS_POPUP | WS_VISIBLE, 80, 80, size.Width, size.Height, nullptr,
                                             nullptr, nullptr, nullptr));
    ComPtr<ID3D11Device> graphics;
    ComPtr<ID3D11DeviceContext> context;
    // BGRA support is what Direct2D needs to draw on this device's textures.
    const auto create = [&](D3D_DRIVER_TYPE driver) {
        return D3D11CreateDevice(nullptr, driver, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT, nullptr, 0,
                                 D3D11_SDK_VERSION, &graphics, nullptr, &context);
    };
    // Where there is no usable graphics hardware, the software driver takes over; only if that
    // fails too is it an error.
    if (FAILED(create(D3D_DRIVER_TYPE_HARDWARE)))
        CheckHResult(create(D3D_DRIVER_TYPE_WARP), "D3D11CreateDevice");
    ComPtr<IDXGIDevice> dxgiDevice;
    CheckHResult(graphics.As(&dxgiDevice), "IDXGIDevice");
    ComPtr<IDCompositionDevice> composition;
    CheckHResult(DCompositionCreateDevice(dxgiDevice.Get(), IID_PPV_ARGS(&composition)), "DCompositionCreateDevice");
    ComPtr<IDCompositionTarget> target;
    ComPtr<IDCompositionVisual> visual;
    ComPtr<IDCompositionSurface> surface;
    CheckHResult(composition->CreateTargetForHwnd(window, TRUE, &target), "CreateTargetForHwnd");
    CheckHResult(composition->CreateVisual(&visual), "CreateVisual");
    CheckHResult(composition->CreateSurface(size.Width, size.Height, DXGI_FORMAT_B8G8R8A8_UNORM,
                                            DXGI_ALPHA_MODE_PREMULTIPLIED, &surface),
                 "CreateSurface");
    // The target holds the visual and the visual holds the surface. None of it shows until the
    // first Commit.
    CheckHResult(visual->SetContent(surface.Get()), "SetContent");
    CheckHResult(target->SetRoot(visual.Get()), "SetRoot");

    // Made only in the Direct2D mode, so that the plain floor does not pay for its memory and
    // start-up.
    std::optional<TAlphaPixelUpload> direct2D;
    if (throughDirect2D)
        direct2D.emplace();
    intptr_t frames = 0;
    // One frame: borrow the surface's texture, upload the whole picture, give the texture back,
    // commit and count.
    const auto present = [&] {
        ComPtr<ID3D11Texture2D> texture;
        POINT offset{};
        CheckHResult(surface->BeginDraw(nullptr, IID_PPV_ARGS(&texture), &offset), "BeginDraw");
        if (direct2D) {
            ComPtr<IDXGISurface> frame;
            CheckHResult(texture.As(&frame), "IDXGISurface");
            direct2D->DrawAlphaToSurface(*frame.Get(), picture, TPoint::From(offset));
        } else {
            // BeginDraw may hand out a larger shared texture, so the pixels go where the offset
            // says. An offset of (8, 4) and a size of 200 x 100 give a box from 8 to 208 and from
            // 4 to 104; the far edges are exclusive.
            const D3D11_BOX box{static_cast<UINT>(offset.x),
                                static_cast<UINT>(offset.y),
                                0,
                                static_cast<UINT>(offset.x + size.Width),
                                static_cast<UINT>(offset.y + size.Height),
                                1};
            context->UpdateSubresource(texture.Get(), 0, &box, picture.Pixels().data(), size.Width * sizeof(TPixel), 0);
        }
        // The texture is on loan until EndDraw, so the reference is dropped first.
        texture.Reset();
        CheckHResult(surface->EndDraw(), "EndDraw");
        CheckHResult(composition->Commit(), "Commit");
        // The first frame is waited for, so that the message loop, and with it the answer that
        // ends the start-up time, comes after the picture has been composed.
        if (frames == 0)
            CheckHResult(composition->WaitForCommitCompletion(), "WaitForCommitCompletion");
        // The count itself is stored as the handle value, not a pointer, so another process can
        // read it with GetPropW.
        SetPropW(window, FramesProperty, reinterpret_cast<HANDLE>(++frames));
    };
    // As often as the clock: when its seconds change, and again on each layout pass of the widgets, every 5 s.
    enum : UINT_PTR { SecondsChange = 1, LayoutPass };
    // The first frame does not wait for a timer. From then on, 10 s bring ten frames from one
    // timer and two from the other, about 1.2 a second.
    present();
    SetTimer(window, SecondsChange, 1000, nullptr);
    SetTimer(window, LayoutPass, 5000, nullptr);
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
        // The timers have no callback, so their messages arrive here and are answered with a frame
        // instead of being dispatched.
        if (message.message == WM_TIMER && message.hwnd == window)
            present();
        else
            DispatchMessageW(&message);
    }
    return 0;
}

double Mebibytes(double bytes)
{
    return bytes / (1 << 20);
}

// Reads until nothing more comes and does not ask for the size, because files under /proc report a
// size of 0. A file that cannot be opened gives an empty string, as happens when a process or
// thread ends between the listing and the reading.
std::string ReadWhole(const std::string& path)
{
    std::string bytes;
    const TUniqueHandle file{CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, 0, nullptr)};
    if (file.get() == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    for (DWORD read; ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0;)
        bytes.append(buffer, read);
    return bytes;
}

// Each thread's name and CPU milliseconds, by its id, so that a thread that ends while watched takes its time along.
using TThreadTimes = std::map<uint64_t, std::pair<std::string, double>>;

// Where a thread of another process began: the module that holds its start address.
std::string StartModuleOf(HANDLE process, HANDLE thread)
{
    using TQuery = NTSTATUS(WINAPI*)(HANDLE, THREADINFOCLASS, void*, ULONG, ULONG*);
    // Looked up once, at the first call. If it is not found, or the query fails, the thread's time
    // is still counted, under "?".
    static const auto query = reinterpret_cast<TQuery>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
    constexpr auto StartAddressInformation = static_cast<THREADINFOCLASS>(9);
    uintptr_t start = 0;
    if (!query || query(thread, StartAddressInformation, &start, sizeof start, nullptr) != 0)
        return "?";
    HMODULE modules[512];
    DWORD bytes = 0;
    EnumProcessModulesEx(process, modules, sizeof modules, &bytes, LIST_MODULES_ALL);
    // EnumProcessModulesEx reports the bytes it would need, which may be more than the array
    // holds, hence the smaller of the two.
    for (DWORD index = 0; index < std::min<DWORD>(bytes / sizeof(HMODULE), std::size(modules)); ++index) {
        MODULEINFO module{};
        wchar_t name[MAX_PATH];
        // One unsigned comparison checks both ends: an address below the module's base wraps round
        // to a huge number and fails as well. With a base of 0x10000 and a size of 0x5000, 0x12000
        // is inside and 0xF000 is not.
        if (GetModuleInformation(process, modules[index], &module, sizeof module) &&
            start - reinterpret_cast<uintptr_t>(module.lpBaseOfDll) < module.SizeOfImage &&
            GetModuleBaseNameW(process, modules[index], name, MAX_PATH))
            return Narrow(name);
    }
    return "?";
}

// The threads that Windows knows, named by their start module. Toolhelp, because Wine's GetProcessTimes answers 0
// for another process.
TThreadTimes WindowsThreadsOf(DWORD processId, HANDLE process)
{
    TThreadTimes times;
    const TUniqueHandle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0)};
    THREADENTRY32 entry{.dwSize = sizeof entry};
    // A thread snapshot covers the whole system whatever process id it is given, so other
    // processes' threads are passed over here.
    for (bool more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != processId)
            continue;
        const TUniqueHandle thread{OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID)};
        // A thread that has ended since the snapshot cannot be opened, its times cannot be read,
        // and it is left out. Times come in units of 100 ns, 10,000 to the millisecond: 30,000 in
        // the kernel and 20,000 in user mode make 5 ms.
        if (FILETIME created, exited, kernel, user; GetThreadTimes(thread.get(), &created, &exited, &kernel, &user))
            times[entry.th32ThreadID] = {StartModuleOf(process, thread.get()),
                                         (std::bit_cast<uint64_t>(kernel) + std::bit_cast<uint64_t>(user)) / 10'000.0};
    }
    return times;
}

// Under Wine, the drivers' own threads (software rendering among them) are host threads that Windows never sees. The
// host's process table shows them, and the process's command line, which names the program's own folder.
std::optional<std::string> HostProcessFolder(const TProcessStart& start)
{
    // CharLowerW changes the widened copy in place, and Narrow reads it before that temporary goes
    // away at the end of the statement.
    const auto lower = [](std::string text) { return Narrow(CharLowerW(Widen(text).data())); };
    std::string wanted = start.Executable;
    for (const auto& argument : start.Arguments)
        wanted += ' ' + argument;
    wanted = lower(wanted);
    // Wine usually maps Z: to the host's root, so this is the host's /proc. Only folders named by
    // digits alone are processes.
    for (const auto& entry : ListFolder("Z:\\proc")) {
        if (!entry.IsFolder() || entry.Name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // The host ends each argument with a zero byte. Turned into spaces and trimmed at the end,
        // "bench.exe\0empty\0" becomes "bench.exe empty", the form of "wanted".
        std::string commandLine = ReadWhole(Format("Z:\\proc\\{}\\cmdline", entry.Name));
        std::ranges::replace(commandLine, '\0', ' ');
        while (commandLine.ends_with(' '))
            commandLine.pop_back();
        // The whole line has to match, arguments included, since the three floors run the same
        // executable and differ only in their mode.
        if (lower(commandLine) == wanted)
            return Format("Z:\\proc\\{}", entry.Name);
    }
    return std::nullopt;
}

// Host threads, named with runs of digits as one "#" so that a pool of workers adds up.
TThreadTimes HostThreadsOf(const std::optional<std::string>& folder)
{
    // 100 ticks a second are 0.1 a millisecond, so 25 ticks are 25 / 0.1 = 250 ms.
    constexpr double TicksPerMs = 100 / 1000.0; // USER_HZ
    TThreadTimes times;
    if (!folder)
        return times;
    for (const auto& task : ListFolder(*folder + "\\task")) {
        const std::string stat = ReadWhole(Format("{}\\task\\{}\\stat", *folder, task.Name));
        // The name stands in parentheses and may itself hold spaces or parentheses, so it runs
        // from the first "(" to the last ")". An empty text, from a thread that has just ended,
        // has neither and is passed over.
        const size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::string name;
        // "worker-12" and "worker-7" both become "worker-#", and Spent then adds them up under one
        // name.
        for (const char c : stat.substr(open + 1, close - open - 1)) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                name += c;
            else if (!name.ends_with('#'))
                name += '#';
        }
        std::vector<std::string> fields; // From the state on: utime and stime are the 12th and 13th.
        // Skips the ")" and the space after it, which makes the state fields[0] and the two times
        // fields[11] and fields[12].
        for (size_t at = close + 2, end; at < stat.size(); at = end + 1) {
            end = std::min(stat.find(' ', at), stat.size());
            fields.push_back(stat.substr(at, end - at));
        }
        if (fields.size() > 12)
            times[std::stoull(task.Name)] = {name, (std::stod(fields[11]) + std::stod(fields[12])) / TicksPerMs};
    }
    return times;
}

// CPU milliseconds by the name of a group of threads.
using TCpuSplit = std::map<std::string, double>;

// Subtracts by thread id first and adds up by name after. A thread that started in between counts
// from 0; one that ended is no longer in "after" and adds nothing. Two threads of one name, one
// going from 5 to 8 ms and one new at 2 ms, give 3 + 2 = 5 ms.
TCpuSplit Spent(const TThreadTimes& before, const TThreadTimes& after)
{
    TCpuSplit split;
    for (const auto& [id, thread] : after)
        split[thread.first] += thread.second - (before.contains(id) ? before.at(id).second : 0);
    return split;
}

double Total(const TCpuSplit& split)
{
    double total = 0;
    for (const auto& [name, ms] : split)
        total += ms;
    return total;
}

// A program at one moment. Windows and Host are two views of the same process and are reported
// apart; adding them would count threads twice.
struct TSample {
    TThreadTimes Windows, Host;
    double PrivateBytes = 0;
    intptr_t Frames = 0;
};

// Starts a program, times it until it answers, and then reads its threads, memory and frames on
// request. The job and process handles live as long as the object, so it has to be kept until the
// last sample is taken.
class TWatched {
public:
    TWatched(TProcessStart start, const wchar_t* className) : m_job(CreateKillOnCloseJob())
    {
        // The description is the constructor's own copy, so the job can be filled in here. It is
        // needed once more below, to find the process on the host.
        start.Job = m_job.get();
        m_startMs = Milliseconds([&] {
            m_child.emplace(start);
            // Looks for the window about every millisecond, and gives up if the program ends
            // before it shows one.
            while (!(m_window = FindWindowW(className, nullptr)) && m_child->IsRunning())
                Sleep(1);
            SendMessageW(m_window, WM_NULL, 0, 0); // Answered once its message loop runs.
        });
        // The id comes from the window. Without a window it stays 0, OpenProcess fails, and
        // CheckWin32 is given the null handle.
        GetWindowThreadProcessId(m_window, &m_id);
        m_process = TUniqueHandle{CheckWin32(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, m_id))};
        m_hostFolder = HostProcessFolder(start);
    }

    double StartMs() const { return m_startMs; }
    // False where no entry in a host process table matched, as on Windows itself; the report then
    // leaves out the line that compares host threads.
    bool SeesHostThreads() const { return m_hostFolder.has_value(); }

    // The clock's window lies inside the shell's.
    TSample Sample(HWND framesWindow) const
    {
        PROCESS_MEMORY_COUNTERS counters{.cb = sizeof counters};
        CheckWin32(GetProcessMemoryInfo(m_process.get(), &counters, sizeof counters));
        // The frame count may come from a window other than the one found at the start, or from
        // none, which gives 0.
        return {WindowsThreadsOf(m_id, m_process.get()), HostThreadsOf(m_hostFolder),
                static_cast<double>(counters.PagefileUsage),
                framesWindow ? reinterpret_cast<intptr_t>(GetPropW(framesWindow, FramesProperty)) : 0};
    }

    HWND Window() const { return m_window; }

private:
    // Declared first and so destroyed last, after the child object and the process handle.
    TUniqueHandle m_job;
    std::optional<TChildProcess> m_child;
    HWND m_window = nullptr;
    DWORD m_id = 0;
    TUniqueHandle m_process;
    std::optional<std::string> m_hostFolder;
    double m_startMs = 0;
};

// The variable gives whole seconds: "60" watches for one minute. Unset or empty means the default,
// and text that does not start with a number makes std::stoi throw.
std::chrono::seconds WatchingTime()
{
    const std::string seconds = EnvironmentValue("VENDREL_IDLE_SECONDS");
    return seconds.empty() ? DefaultWatchingTime : std::chrono::seconds{std::stoi(seconds)};
}

// Turns three maps into one table with a row for each name. A name that a program does not have
// keeps 0 in its column, as a new row starts out zero. 600 ms over a watch of 600,000 ms show as
// 0.1 %.
void ReportSplit(std::string_view kind, const std::array<TCpuSplit, 3>& splits, double watchedMs)
{
    std::map<std::string, std::array<double, 3>> rows;
    for (size_t column = 0; column < splits.size(); ++column)
        for (const auto& [name, ms] : splits[column])
            rows[name][column] = 100 * ms / watchedMs;
    for (const auto& [name, row] : rows) {
        // A row is dropped only if all three programs stay under 0.01 %.
        if (std::ranges::max(row) >= 0.01)
            PrintLine(Format("  {:<46} {:>8.3f} % {:>8.3f} % {:>8.3f} %", Format("{} {}", kind, name), row[0], row[1],
                             row[2]));
    }
}

} // namespace

// With an argument, this is one of the floors, started by the run without one. That run writes the
// clock's settings, starts the four programs, lets them settle, samples them, waits, samples again
// and reports the differences.
int main(int count, char** arguments)
{
    if (count > 1) {
        const std::string_view mode = arguments[1];
        return mode == "empty" ? RunEmptyTrayProgram() : RunPresentingProgram(mode == "direct2d");
    }
    // Has to be written before Vendrel.exe starts, so that the clock is there from the beginning.
    WriteConfigSection("widgets", {{"instances", TJson::array({ParseJson(ClockJson).value()})}});
    // Each constructor returns once its program answers, so the four start-ups follow one another
    // and do not compete. The objects stay alive to the end of main, which keeps the programs
    // running through both samples.
    const TWatched empty{{ProgramPath(), {"empty"}}, EmptyClassName};
    const TWatched presenting{{ProgramPath(), {"presenting"}}, PresentingClassName};
    const TWatched direct2D{{ProgramPath(), {"direct2d"}}, Direct2DClassName};
    const TWatched program{{JoinPath(ProgramFolder(), "Vendrel.exe")}, L"Vendrel.Main"};
    std::this_thread::sleep_for(SettlingTime);
    // Looked up afresh for each sample. If the window is not there, the frame count is 0.
    const auto clockWindow = [] {
        return FindWindowExW(FindWindowW(L"Progman", nullptr), nullptr, L"Vendrel.V16.Widget", nullptr);
    };
    const auto sample = [&] {
        return std::array{empty.Sample(nullptr), presenting.Sample(presenting.Window()),
                          direct2D.Sample(direct2D.Window()), program.Sample(clockWindow())};
    };

    const auto before = sample();
    const auto watching = WatchingTime();
    // The time that really passed is measured and used as the divisor, since a sleep may last
    // longer than asked.
    const double watched = Milliseconds([&] { std::this_thread::sleep_for(watching); });
    const auto after = sample();

    // These index the arrays that "sample" returns and so have to keep its order.
    enum { Empty, Floor, Direct2D, Program };
    std::array<TCpuSplit, 4> threads, host;
    for (int index = 0; index < 4; ++index) {
        threads[index] = Spent(before[index].Windows, after[index].Windows);
        host[index] = Spent(before[index].Host, after[index].Host);
    }
    // A share of one core, so a program busy on several could go past 100.
    const auto percent = [&](const TCpuSplit& split) { return 100 * Total(split) / watched; };
    const auto mebibytes = [&](int index) { return Mebibytes(after[index].PrivateBytes); };
    const auto gained = [&](int index) { return Mebibytes(after[index].PrivateBytes - before[index].PrivateBytes); };
    // Frames over milliseconds, scaled to seconds: 720 frames in 600,000 ms are 1.2 a second.
    const auto fps = [&](int index) { return (after[index].Frames - before[index].Frames) * 1000 / watched; };
    const auto minutes = Format("{:.0f} min", watching.count() / 60.0);

    Report("start-up, until messages are answered", program.StartMs(), empty.StartMs(), "ms");
    Report("frames presented per second", fps(Program), fps(Floor), "fps");
    Report("idle CPU, the threads Windows knows", percent(threads[Program]), percent(threads[Floor]), "%");
    // Both processes must have been found on the host; with one of them unknown, the figure would
    // stand beside an empty split.
    if (program.SeesHostThreads() && presenting.SeesHostThreads())
        Report("idle CPU, every thread of the host process", percent(host[Program]), percent(host[Floor]), "%");
    Report("private memory", mebibytes(Program), mebibytes(Floor), "MiB");
    Report("private memory gained in " + minutes, gained(Program), gained(Floor), "MiB");
    PrintLine("The same, beside the floor that uploads through Direct2D as the clock does:");
    Report("  frames presented per second", fps(Program), fps(Direct2D), "fps");
    Report("  idle CPU, the threads Windows knows", percent(threads[Program]), percent(threads[Direct2D]), "%");
    Report("  private memory", mebibytes(Program), mebibytes(Direct2D), "MiB");
    Report("  private memory gained in " + minutes, gained(Program), gained(Direct2D), "MiB");
    Report("idle CPU of the empty tray program", percent(threads[Empty]), "%");
    Report("private memory of the empty tray program", mebibytes(Empty), "MiB");
    PrintLine("CPU by thread, in % of a core: the program, the floor and the Direct2D floor:");
    // The columns follow the order that the heading above names: program, floor, Direct2D floor.
    ReportSplit("Windows threads from", {threads[Program], threads[Floor], threads[Direct2D]}, watched);
    ReportSplit("host threads", {host[Program], host[Floor], host[Direct2D]}, watched);
}
