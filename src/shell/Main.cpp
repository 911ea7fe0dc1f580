// The program's entry.
#include "forms/Dialogs.h"
#include "platform/CommandLine.h"
#include "platform/Text.h"
#include "shell/CardPreview.h"
#include "shell/MainForm.h"
#include "shell/SingleInstance.h"

#include <cstdlib>

namespace {

int WritePreview(const std::string& path)
{
    try {
        RenderPreview(path);
        return EXIT_SUCCESS;
    } catch (const EUserError&) {
        return EXIT_FAILURE; // A script is waiting for this, so no message box.
    }
}

int ProgramMain()
{
    const bool preview = IsPreviewRun();
    // Declared first and so destroyed last: the form keeps a reference to it.
    TSingleInstance instance;
    // A preview run makes no claim, so it does not depend on whether the program is already
    // running. For the others a refused claim is a normal end, not a failure.
    if (!preview && !instance.Claim(!HasSwitch("startup")))
        return EXIT_SUCCESS;

    TApplication application{"Sorvique"};
    try {
        if (const auto& parameters = CommandLineParameters(); preview && parameters.size() >= 2)
            return WritePreview(parameters[1]);
        // Needs the application, whose title the form reads as it is built. Leaving the block
        // destroys the form while the application still exists.
        const auto mainForm = std::make_unique<TCountdownForm>(instance);
        application.Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        ShowErrorMessage(error.what());
        return EXIT_FAILURE;
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    try {
        return ProgramMain();
    } catch (const std::exception& error) { // The application itself could not be set up.
        // Calls Windows directly, since there is no application object at this point.
        MessageBoxW(nullptr, Widen(error.what()).c_str(), L"Sorvique", MB_ICONERROR);
        return EXIT_FAILURE;
    }
}
