// Filling the media list: ten times the files should cost at most ten times as much.
#include "Bench.h"

#include "forms/Form.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "recorder/RecordingListForm.h"
#include "settings/ConfigStore.h"

namespace {

struct TFillTimes {
    double First, Again;
};

TFillTimes MeasureFill(int fileCount)
{
    const auto folder = JoinPath(ProgramFolder(), std::to_string(fileCount));
    ForceFolders(folder);
    for (int index = 0; index < fileCount; ++index) // Empty, so that no probe runs beside the measurement.
        OpenFileHandle(JoinPath(folder, Format("录屏-{:05}.mp4", index)), GENERIC_WRITE, 0, CREATE_NEW);

    TForm form;
    form.SetClientSize({600, 510});
    auto& list = form.Add<TRecordingListForm>(Box(0, 40, 580, 413), form.Add<TPanel>(Box(0, 0, 182, 32)),
                                              form.Add<TPanel>(Box(0, 460, 593, 49)));
    list.SelectTab(TMediaKind::Video);
    form.Show();
    const auto fill = [&] {
        list.Populate(folder, "");
        RedrawWindow(form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    constexpr int Runs = 9;
    std::vector<double> first;
    for (int run = 0; run < Runs; ++run) {
        WriteConfigSection("mediaLibrary", TJson::array());
        first.push_back(Milliseconds(fill));
    }
    return {Median(first), MedianMilliseconds(Runs, fill)};
}

} // namespace

int main()
{
    const TApplication application{"Sorvique"};
    const auto few = MeasureFill(200), many = MeasureFill(2000);
    Report("2000 new files, against ten times 200", many.First, 10 * few.First, "ms");
    Report("2000 known files, against ten times 200", many.Again, 10 * few.Again, "ms");
}
