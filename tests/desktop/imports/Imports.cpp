#include "Imports.h"

#include "platform/Files.h"

void ReplaceImportAddress(const char* name, void* replacement)
{
    auto* base = reinterpret_cast<char*>(GetModuleHandleW(nullptr));
    const auto& headers =
        *reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD table = headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + table); table && library->Name; ++library) {
        auto* entry = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        for (auto* slot = reinterpret_cast<void**>(base + library->FirstThunk); entry->u1.Ordinal; ++entry, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(entry->u1.Ordinal))
                continue;
            const auto* imported = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + entry->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(imported->Name), name) != 0)
                continue;
            DWORD protection;
            VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
            *slot = replacement;
            VirtualProtect(slot, sizeof *slot, protection, &protection);
        }
    }
}

void RecordCall(const char* name, TJson details)
{
    details["call"] = name;
    details["process"] = GetCurrentProcessId();
    const auto line = DumpJson(details) + '\n';
    const auto log = OpenFileHandle("C:\\calls.log", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS);
    DWORD written;
    WriteFile(log.get(), line.data(), line.size(), &written, nullptr);
}
