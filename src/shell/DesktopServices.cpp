/*
 * Creates the program's shared back-ends on the first request and holds them until they are freed.
 * A request after that would build them anew.
 */
#include "shell/DesktopServices.h"

#include <memory>

namespace {

std::unique_ptr<TDesktopServices> services;

} // namespace

TDesktopServices::TDesktopServices()
{
    if (!Cursors.Problem().empty())
        Problems.push_back(std::string{CursorThemesUnavailable} + Cursors.Problem());
    try {
        Widgets = std::make_unique<TWidgetManager>();
    } catch (const EUserError& error) {
        WidgetsProblem = error.what();
        Problems.push_back("桌面时钟暂不可用：" + WidgetsProblem);
    }
}

TDesktopServices& GetDesktopServices()
{
    if (!services)
        services = std::make_unique<TDesktopServices>();
    return *services;
}

void FreeDesktopServices()
{
    services.reset();
}
