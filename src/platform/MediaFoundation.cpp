#include "platform/MediaFoundation.h"

#include "platform/Handles.h"

#include <mutex>
#include <optional>

namespace {

std::optional<TMediaFoundation::TFunctions> BindFunctions()
{
    static std::mutex lock;
    static HMODULE platform, readWrite; // Never unloaded.
    const std::scoped_lock guard{lock};
    if (!platform)
        platform = LoadLibraryExW(L"mfplat.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!readWrite)
        readWrite = LoadLibraryExW(L"mfreadwrite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);

    TMediaFoundation::TFunctions functions;
    const bool bound = platform && readWrite && BindExport(platform, "MFStartup", functions.Startup) &&
                       BindExport(platform, "MFShutdown", functions.Shutdown) &&
                       BindExport(platform, "MFCreateMediaType", functions.CreateMediaType) &&
                       BindExport(platform, "MFCreateAttributes", functions.CreateAttributes) &&
                       BindExport(platform, "MFCreateMemoryBuffer", functions.CreateMemoryBuffer) &&
                       BindExport(platform, "MFCreateSample", functions.CreateSample) &&
                       BindExport(readWrite, "MFCreateSinkWriterFromURL", functions.CreateSinkWriterFromURL) &&
                       BindExport(readWrite, "MFCreateSourceReaderFromURL", functions.CreateSourceReaderFromURL);
    if (bound)
        BindExport(platform, "MFCreateTrackedSample", functions.CreateTrackedSample);
    return bound ? std::optional{functions} : std::nullopt;
}

TMediaFoundation::TFunctions RequireFunctions()
{
    if (const auto functions = BindFunctions())
        return *functions;
    throw EUserError("系统未安装 Media Foundation；Windows N 版请先在可选功能中安装 Media Feature Pack。");
}

} // namespace

bool IsMediaFoundationAvailable()
{
    return BindFunctions().has_value();
}

TMediaFoundation::TMediaFoundation()
    : m_functions(RequireFunctions()), m_apartment(COINIT_MULTITHREADED, "初始化录屏 COM")
{
    CheckHResult(m_functions.Startup(MF_VERSION, MFSTARTUP_FULL), "初始化 Windows 媒体平台");
}

TMediaFoundation::~TMediaFoundation()
{
    m_functions.Shutdown();
}
