/*
 * Loads the QR library at run time and fills a table of its functions. BindQRLibrary opens the
 * module, looks up each export and compares the library's version and structure sizes with those
 * compiled in here, before any other function is used. LoadQRLibrary does this for the program's
 * folder and keeps the table for later calls.
 */
#include "capture/QRLibrary.h"

#include "platform/Errors.h"
#include "platform/Handles.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

constexpr int32_t AbiVersion = 1;
constexpr int32_t CodeSize = 3956;
constexpr int32_t DataSize = 8920;
// The library writes into structures allocated by this program, so both sides must agree on their
// size. This checks our side, and BindQRLibrary asks the library for its own.
static_assert(sizeof(quirc_code) == CodeSize && sizeof(quirc_data) == DataSize);

using TProbe = int32_t();

TUniqueModule OpenLibrary(const std::string& folder)
{
    // The first file that loads is taken. If it turns out incomplete or of another version, the
    // second place is not tried.
    for (const auto* name : {"Pextral.dll", "runtime\\qr\\Pextral.dll"}) {
        // The library's own dependencies are searched only in its folder and in System32. The
        // first of these flags needs a full path, so folder must be absolute.
        if (HMODULE module = LoadLibraryExW(Widen(JoinPath(folder, name)).c_str(), nullptr,
                                            LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32))
            return TUniqueModule{module};
    }
    throw EUserError("缺少离线二维码组件 Pextral.dll，请重新解压完整程序。");
}

std::string LibraryFolder()
{
    try {
        return ProgramFolder();
    } catch (const ESystemError&) {
        throw EUserError("无法定位离线二维码组件。");
    }
}

} // namespace

TQRLibrary BindQRLibrary(const std::string& folder)
{
    // Until it is released below, this owner unloads the library again whenever a check throws.
    TUniqueModule module = OpenLibrary(folder);
    const auto bind = [&module](const char* name, auto*& function) {
        if (!BindExport(module.get(), name, function))
            throw EUserError("离线二维码组件不完整，请重新解压完整程序。");
    };
    TQRLibrary library;
    bind("quirc_new", library.New);
    bind("quirc_destroy", library.Destroy);
    bind("quirc_resize", library.Resize);
    bind("quirc_begin", library.Begin);
    bind("quirc_end", library.End);
    bind("quirc_count", library.Count);
    bind("quirc_extract", library.Extract);
    bind("quirc_decode", library.Decode);
    bind("quirc_flip", library.Flip);

    TProbe *abiVersion, *codeSize, *dataSize;
    bind("vdl_qr_abi_version", abiVersion);
    bind("vdl_qr_code_size", codeSize);
    bind("vdl_qr_data_size", dataSize);
    if (abiVersion() != AbiVersion || codeSize() != CodeSize || dataSize() != DataSize)
        throw EUserError("离线二维码组件版本不匹配，请重新解压完整程序。");

    // Gives up ownership without unloading, because the function pointers in the table point into
    // the module.
    module.release();
    return library;
}

const TQRLibrary& LoadQRLibrary()
{
    // A static is initialised under a lock, and stays uninitialised when that throws.
    static const TQRLibrary library = BindQRLibrary(LibraryFolder());
    return library;
}
