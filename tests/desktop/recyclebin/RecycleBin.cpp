// A stand-in for the shell's FileOperation class, which can only delete. What is recycled goes to C:\RecycleBin.
// While C:\recycle-outcome.json exists, nothing is deleted and the caller is told its {"result", "aborted"}.
#include "../ComObject.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <shellapi.h>
#include <shobjidl.h>

namespace {

constexpr auto BinFolder = R"(C:\RecycleBin)";
constexpr auto OutcomePath = R"(C:\recycle-outcome.json)";

// SetOperationFlags and DeleteItem only record what is wanted, and PerformOperations does the work
// or hands back the prepared outcome. GetAnyOperationsAborted then reports what that call left in
// m_aborted.
class TFileOperation : public TComObject<IFileOperation> {
public:
    STDMETHODIMP SetOwnerWindow(HWND owner) override { return !owner || IsWindow(owner) ? S_OK : E_INVALIDARG; }

    STDMETHODIMP SetOperationFlags(DWORD flags) override
    {
        m_flags = flags;
        return S_OK;
    }

    STDMETHODIMP DeleteItem(IShellItem* item, IFileOperationProgressSink*) override
    {
        wchar_t* path = nullptr;
        if (!item || FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)))
            return E_INVALIDARG;
        // The shell allocates this string for its caller to release, so the temporary owns it
        // until the statement ends, after Narrow has read it.
        m_paths.push_back(Narrow(TTaskMemory<wchar_t>{path}.get()));
        return S_OK;
    }

    STDMETHODIMP PerformOperations() override
    {
        constexpr DWORD Quiet = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI; // There are no dialogs to show here.
        // All three quiet flags must be set: FOF_SILENT alone gives E_UNEXPECTED, as does an empty
        // queue.
        if (m_paths.empty() || (m_flags & Quiet) != Quiet)
            return E_UNEXPECTED;
        try {
            if (FileExists(OutcomePath)) {
                // value() throws when the file is not valid JSON, which ends as E_UNEXPECTED
                // below. The result is read as 64 bits, so the failure 0x80070005 may be written
                // as 2147942405, and the cast turns it into the negative HRESULT.
                const auto outcome = ParseJson(ReadFileBytes(OutcomePath)).value();
                m_aborted = JsonBool(outcome, "aborted");
                return static_cast<HRESULT>(JsonInt64(outcome, "result"));
            }
            // The queue is emptied before the first deletion. If the second of three paths fails,
            // the first is gone, the third is left alone, and another call without new items
            // answers E_UNEXPECTED.
            for (const auto& path : std::exchange(m_paths, {}))
                Delete(path);
            return S_OK;
        } catch (const ESystemError& error) {
            m_aborted = true;
            return HRESULT_FROM_WIN32(error.Code());
        } catch (const std::exception&) {
            return E_UNEXPECTED;
        }
    }

    STDMETHODIMP GetAnyOperationsAborted(BOOL* aborted) override
    {
        *aborted = m_aborted;
        return S_OK;
    }

    // clang-format off
    STDMETHODIMP Advise(IFileOperationProgressSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetProgressMessage(LPCWSTR) override { return E_NOTIMPL; }
    STDMETHODIMP SetProgressDialog(IOperationsProgressDialog*) override { return E_NOTIMPL; }
    STDMETHODIMP SetProperties(IPropertyChangeArray*) override { return E_NOTIMPL; }
    STDMETHODIMP ApplyPropertiesToItem(IShellItem*) override { return E_NOTIMPL; }
    STDMETHODIMP ApplyPropertiesToItems(IUnknown*) override { return E_NOTIMPL; }
    STDMETHODIMP RenameItem(IShellItem*, LPCWSTR, IFileOperationProgressSink*) override { return E_NOTIMPL; }
    STDMETHODIMP RenameItems(IUnknown*, LPCWSTR) override { return E_NOTIMPL; }
    STDMETHODIMP MoveItem(IShellItem*, IShellItem*, LPCWSTR, IFileOperationProgressSink*) override { return E_NOTIMPL; }
    STDMETHODIMP MoveItems(IUnknown*, IShellItem*) override { return E_NOTIMPL; }
    STDMETHODIMP CopyItem(IShellItem*, IShellItem*, LPCWSTR, IFileOperationProgressSink*) override { return E_NOTIMPL; }
    STDMETHODIMP CopyItems(IUnknown*, IShellItem*) override { return E_NOTIMPL; }
    STDMETHODIMP DeleteItems(IUnknown*) override { return E_NOTIMPL; }
    STDMETHODIMP NewItem(IShellItem*, DWORD, LPCWSTR, LPCWSTR, IFileOperationProgressSink*) override { return E_NOTIMPL; }
    // clang-format on

private:
    void Delete(const std::string& path) const
    {
        ForceFolders(BinFolder);
        // Only the file name is kept, so C:\a\x.txt and C:\b\x.txt both become
        // C:\RecycleBin\x.txt, and the later one replaces the earlier.
        const auto file = Widen(path), recycled = Widen(JoinPath(BinFolder, FileNameOf(path)));
        // Either flag is enough to recycle; with neither, the file is deleted for good.
        const bool recycle = m_flags & (FOF_ALLOWUNDO | FOFX_RECYCLEONDELETE);
        CheckWin32(recycle ? MoveFileExW(file.c_str(), recycled.c_str(), MOVEFILE_REPLACE_EXISTING)
                           : DeleteFileW(file.c_str()));
    }

    // These defaults recycle but lack the quiet flags, so PerformOperations refuses to run until
    // SetOperationFlags has set them.
    DWORD m_flags = FOF_ALLOWUNDO | FOF_NOCONFIRMMKDIR;
    std::vector<std::string> m_paths;
    bool m_aborted = false;
};

} // namespace

STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** object)
{
    return classId == CLSID_FileOperation ? CreateComObject<TClassFactory<TFileOperation>>(id, object)
                                          : CLASS_E_CLASSNOTAVAILABLE;
}
