// The settings window: what a page switch costs, and whether opening and closing it leaves anything behind.
#include "Bench.h"
#include "Measures.h"

#include "shell/DesktopServices.h"
#include "shell/SettingsTool.h"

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
    MeasureSwitches(OpenWindow(tool));
    MeasureGrowth(tool);
    tool.Destroy();
    application.DestroyOwnedForms();
    FreeDesktopServices();
}
