// The settings window: what a page switch costs, how long a key press waits while hidden pages are prepared, and
// whether opening and closing it leaves anything behind.
#include "Bench.h"
#include "Measures.h"

#include "shell/DesktopServices.h"
#include "shell/SettingsTool.h"

#include <random>
#include <thread>

namespace {

TClockSettingsForm& OpenWindow(TSettingsTool& tool)
{
    tool.OpenSettings();
    Application().ProcessMessages();
    const auto& forms = Application().Forms();
    return static_cast<TClockSettingsForm&>(
        **std::ranges::find_if(forms, [](TForm* form) { return dynamic_cast<TClockSettingsForm*>(form) != nullptr; }));
}

void Paint(TForm& form, UINT flags)
{
    RedrawWindow(form.Handle(), nullptr, nullptr, flags | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void MeasureSwitches(TClockSettingsForm& form)
{
    constexpr int Runs = 21;
    for (int index = 0; index < SettingsEntryCount; ++index) {
        const auto entry = TSettingsEntry(index);
        std::vector<double> switches;
        for (int run = 0; run < Runs; ++run) {
            form.ShowPage(entry == TSettingsEntry::About ? TSettingsEntry::ScreenshotSettings : TSettingsEntry::About);
            Paint(form, 0);
            switches.push_back(Milliseconds([&] { form.ShowPage(entry), Paint(form, 0); }));
        }
        const double repaint = MedianMilliseconds(Runs, [&] { Paint(form, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME); });
        Report(Format("switch to {}, against its repaint", EntryTitle(entry)), Median(switches), repaint, "ms");
    }
}

// Key presses posted at random moments, and how long each waits for the window's thread.
class TKeyPresses {
public:
    TKeyPresses()
        : m_receiver([this](const TMessage& message) -> std::optional<LRESULT> {
              if (message.Id != WM_KEYDOWN)
                  return std::nullopt;
              const auto posted = TClock::time_point{TClock::duration{static_cast<TClock::rep>(message.LParam)}};
              m_longest =
                  std::max(m_longest, std::chrono::duration<double, std::milli>{TClock::now() - posted}.count());
              return 0;
          }),
          m_typist([this](std::stop_token stop) {
              std::minstd_rand random{7};
              while (!stop.stop_requested()) {
                  std::this_thread::sleep_for(std::chrono::microseconds{2000 + random() % 8000});
                  PostMessageW(m_receiver.Handle(), WM_KEYDOWN, 'A', TClock::now().time_since_epoch().count());
              }
          })
    {}

    // The longest wait since the last call.
    double TakeLongestMs() { return std::exchange(m_longest, 0.0); }

private:
    using TClock = std::chrono::steady_clock;

    THiddenWindow m_receiver;
    double m_longest = 0;
    std::jthread m_typist;
};

void MeasureKeysDuringPreparation(TSettingsTool& tool)
{
    auto& form = OpenWindow(tool);
    TKeyPresses keys;
    const auto prepared = [&] { return form.FindControl("ApplicationAutoStart") != nullptr; }; // On the last page.
    const double preparing = Milliseconds([&] { Application().RunUntil(prepared); });
    const double duringPreparation = keys.TakeLongestMs();
    Application().RunUntil([start = GetTickCount64()] { return GetTickCount64() - start >= 2000; });
    const double afterwards = keys.TakeLongestMs();
    Report("longest wait of a key press while pages are prepared", duringPreparation, afterwards, "ms");
    Report("time to prepare every page, the idle wait included", preparing, "ms");
    form.Close();
    Application().ProcessMessages();
}

void VisitAllPagesAndClose(TSettingsTool& tool)
{
    auto& form = OpenWindow(tool);
    for (int index = 0; index < SettingsEntryCount; ++index) {
        form.ShowPage(TSettingsEntry(index));
        Paint(form, 0);
    }
    form.Close();
    Application().ProcessMessages();
}

void MeasureGrowth(TSettingsTool& tool)
{
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        VisitAllPagesAndClose(tool);
    const double bytes = HeapBytesInUse();
    const int objects = CountGdiObjects(), windows = CountWindows(), handles = CountKernelHandles();
    for (int round = 0; round < 50; ++round)
        VisitAllPagesAndClose(tool);
    Report("50 openings: heap gained", (HeapBytesInUse() - bytes) / 1024, "KiB");
    Report("50 openings: GDI objects gained", CountGdiObjects() - objects, "");
    Report("50 openings: windows gained", CountWindows() - windows, "");
    Report("50 openings: kernel handles gained", CountKernelHandles() - handles, "");
}

} // namespace

int main()
{
    TApplication application{"Sorvique"};
    TToolContext context;
    TSettingsTool tool{context};
    MeasureKeysDuringPreparation(tool);
    MeasureSwitches(OpenWindow(tool));
    MeasureGrowth(tool);
    tool.Destroy();
    application.DestroyOwnedForms();
    FreeDesktopServices();
}
