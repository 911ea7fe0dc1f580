/*
 * Asks the user through modal dialogs and returns the answer, or nothing when it was cancelled.
 * The dialogs of Windows run inside a TDialogScope, which chooses their owner and disables the
 * other forms meanwhile. File dialogs are set up by CreateFileDialog and then shown and read by
 * RunFileDialog. AskText instead builds a form of its own and runs it with ShowModal.
 */
#include "forms/Dialogs.h"

#include "forms/Buttons.h"
#include "forms/Edits.h"
#include "forms/Form.h"
#include "platform/Scope.h"
#include "platform/Text.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shobjidl.h>

namespace {

// A dialog of Windows disables only its owner; this disables our other forms, which could destroy the asker.
class TDialogScope {
public:
    // A hidden active window can't serve as owner, and with no active window the test fails too;
    // both give null.
    TDialogScope() : m_owner(IsWindowVisible(GetActiveWindow()) ? GetActiveWindow() : nullptr)
    {
        for (const TForm* form : Application().Forms()) {
            // Only windows that are enabled now are noted, so a scope inside another doesn't
            // enable on leaving what the outer one disabled. The owner is left to the dialog
            // itself.
            if (HWND window = form->Handle(); window != m_owner && form->Visible() && IsWindowEnabled(window))
                m_disabled.push_back(window);
        }
        // A capture still held from a mouse press would keep the mouse from the dialog.
        ReleaseCapture();
        for (HWND window : m_disabled)
            EnableWindow(window, FALSE);
    }
    TDialogScope(const TDialogScope&) = delete;
    ~TDialogScope()
    {
        for (HWND window : m_disabled)
            EnableWindow(window, TRUE);
    }

    HWND Owner() const { return m_owner; }

private:
    HWND m_owner;
    std::vector<HWND> m_disabled;
};

void CheckDialog(HRESULT result)
{
    CheckHResult(result, "打开对话框");
}

ComPtr<IFileDialog> CreateFileDialog(REFCLSID kind, const std::string& title, const std::string& folder,
                                     FILEOPENDIALOGOPTIONS options)
{
    ComPtr<IFileDialog> dialog;
    CheckDialog(CoCreateInstance(kind, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)));
    // Restricting the choice to the file system ensures that the result has a path for
    // RunFileDialog to read. FOS_NOCHANGEDIR keeps the current directory of the process.
    CheckDialog(dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR));
    CheckDialog(dialog->SetTitle(Widen(title).c_str()));
    ComPtr<IShellItem> start;
    // A folder that is empty or gone is no error; the dialog then opens where Windows chooses.
    if (SUCCEEDED(SHCreateItemFromParsingName(Widen(folder).c_str(), nullptr, IID_PPV_ARGS(&start))))
        dialog->SetFolder(start.Get());
    return dialog;
}

std::optional<std::string> RunFileDialog(IFileDialog& dialog)
{
    const TDialogScope scope;
    const HRESULT shown = dialog.Show(scope.Owner());
    // Cancelling arrives as a failure code, so it must be sorted out before CheckDialog sees it.
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED))
        return std::nullopt;
    CheckDialog(shown);
    ComPtr<IShellItem> item;
    CheckDialog(dialog.GetResult(&item));
    wchar_t* path = nullptr;
    CheckDialog(item->GetDisplayName(SIGDN_FILESYSPATH, &path));
    // The shell allocates the path and the caller frees it; the holder does so even if Narrow
    // throws.
    const TTaskMemory<wchar_t> owned{path};
    return Narrow(path);
}

} // namespace

void ShowErrorMessage(const std::string& text)
{
    const TDialogScope scope;
    // Without an owner nothing keeps the message in front, so it is made topmost.
    MessageBoxW(scope.Owner(), Widen(text).c_str(), Widen(Application().Title()).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND | (scope.Owner() ? 0 : MB_TOPMOST));
}

bool AskQuestion(const std::string& caption, const std::string& text, const std::string& confirmCaption,
                 const std::string& cancelCaption)
{
    const TDialogScope scope;
    // Kept in variables because config and buttons store only pointers to the text.
    const auto title = Widen(caption), content = Widen(text), confirm = Widen(confirmCaption),
               cancel = Widen(cancelCaption);
    const TASKDIALOG_BUTTON buttons[] = {{IDYES, confirm.c_str()}, {IDCANCEL, cancel.c_str()}};
    TASKDIALOGCONFIG config{.cbSize = sizeof config};
    config.hwndParent = scope.Owner();
    // The last flag makes Windows read hMainIcon as an icon handle. The first allows Esc and the
    // close button, which answer IDCANCEL.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW | TDF_USE_HICON_MAIN;
    config.pszWindowTitle = title.c_str();
    config.hMainIcon = LoadIconW(nullptr, IDI_QUESTION);
    config.pszContent = content.c_str();
    config.cButtons = std::size(buttons);
    config.pButtons = buttons;
    // Enter pressed without thought therefore cancels.
    config.nDefaultButton = IDCANCEL;
    int answer = IDCANCEL;
    CheckDialog(TaskDialogIndirect(&config, &answer, nullptr, nullptr));
    return answer == IDYES;
}

std::optional<std::string> AskText(const std::string& caption, const std::string& prompt, const std::string& text,
                                   const std::function<void(TForm& dialog)>& place)
{
    auto* owner = dynamic_cast<TForm*>(TWindow::FromHandle(GetActiveWindow()));
    if (owner && !owner->Visible())
        owner = nullptr;
    // A dialog that isn't topmost could open behind an owner that is, so it follows its owner;
    // without one it stays on top.
    TForm form{{.Border = TBorderStyle::Dialog, .StayOnTop = !owner || owner->StayOnTop(), .Owner = owner}};
    form.SetText(caption);
    // In design units, with margins of 12: the right button ends at 270 + 78 = 348 of 360, and
    // both end at 76 + 28 = 104 of 116.
    form.SetClientSize({360, 116});
    form.Add<TLabel>(Box(12, 12, 336, 20), prompt);
    auto& edit = form.Add<TEdit>(Box(12, 36, 336, 26), text, true);
    edit.SelectAll();
    form.DefaultButton = &form.Add<TButton>(
        Box(184, 76, 78, 28), "确定", [&] { form.EndModal(TModalResult::Ok); }, BS_DEFPUSHBUTTON);
    form.CancelButton = &form.Add<TButton>(Box(270, 76, 78, 28), "取消", [&] { form.Close(); });
    form.CenterOnScreen();
    // Runs after centring, so that the caller's position wins.
    if (place)
        place(form);
    // The edit belongs to the form, which lives until the return, so its text can still be read.
    // Confirming an empty field gives an empty string, not nothing.
    return form.ShowModal() == TModalResult::Ok ? std::optional{edit.Text()} : std::nullopt;
}

std::optional<std::string> AskFolder(const std::string& title, const std::string& initialFolder)
{
    return RunFileDialog(*CreateFileDialog(CLSID_FileOpenDialog, title, initialFolder, FOS_PICKFOLDERS).Get());
}

std::optional<TColor> AskColor(TColor initial)
{
    // Static, so the user's own colours last from one call to the next. The dialog requires room
    // for exactly 16.
    static std::vector<COLORREF> customColors(16, White);
    const TDialogScope scope;
    CHOOSECOLORW request{.lStructSize = sizeof request,
                         .hwndOwner = scope.Owner(),
                         .rgbResult = initial,
                         .lpCustColors = customColors.data(),
                         .Flags = CC_RGBINIT | CC_FULLOPEN};
    // Zero means cancelled or failed; both give nothing.
    return ChooseColorW(&request) ? std::optional<TColor>{request.rgbResult} : std::nullopt;
}

std::optional<std::string> AskSavePath(const TSaveRequest& request)
{
    const auto dialog = CreateFileDialog(CLSID_FileSaveDialog, request.Title, request.Folder, FOS_OVERWRITEPROMPT);
    // The filter below points into these strings. An extension of "png" gives the pattern "*.png".
    const auto typeName = Widen(request.TypeName), pattern = Widen("*." + request.Extension);
    const COMDLG_FILTERSPEC type{typeName.c_str(), pattern.c_str()};
    CheckDialog(dialog->SetFileTypes(1, &type));
    // Added when the user types a name without one: "chart" becomes "chart.png".
    CheckDialog(dialog->SetDefaultExtension(Widen(request.Extension).c_str()));
    CheckDialog(dialog->SetFileName(Widen(request.FileName).c_str()));
    return RunFileDialog(*dialog.Get());
}
