#include "shell/DesktopServices.h"

#include <memory>

namespace {

std::unique_ptr<TDesktopServices> services;

} // namespace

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
