// TPinForm's commands, and the keys and the menu that run them.
#include "capture/PinForm.h"

#include "capture/ScreenshotQRDialog.h"
#include "forms/Clipboard.h"
#include "forms/Dialogs.h"
#include "platform/Format.h"
#include "settings/ActionShortcuts.h"

namespace {

// The first that matches counts.
constexpr std::pair<TEditorAction, TPinCommand> Shortcuts[] = {
    {eaCancel, TPinCommand::Close}, {eaConfirm, TPinCommand::Copy},      {eaCopy, TPinCommand::Copy},
    {eaPin, TPinCommand::Pin},      {eaUndo, TPinCommand::Undo},         {eaRedo, TPinCommand::Redo},
    {eaSave, TPinCommand::Save},    {eaOCR, TPinCommand::RecognizeText},
};

constexpr int ZoomPercents[] = {25, 50, 75, 100, 150, 200, 400};
constexpr int OpacityPercents[] = {100, 90, 75, 50, 25};
constexpr std::pair<const char*, TImageTransform> Transforms[] = {
    {"顺时针旋转 90°", TImageTransform::RotateClockwise},
    {"水平翻转", TImageTransform::MirrorLeftRight},
    {"垂直翻转", TImageTransform::MirrorTopBottom},
    {"灰度", TImageTransform::Grey},
};

} // namespace

TPopupMenu TPinForm::BuildMenu()
{
    TPopupMenu menu;
    // The item keeps the command by value, as the parameter is gone when it is clicked.
    const auto add = [&](const char* caption, TPinCommand command) -> TMenuItem& {
        return menu.Add(caption, [this, command] { RunCommand(command); });
    };
    if (Editing())
        add("贴到屏幕", TPinCommand::Pin).ShortCut = ActionShortcutAt(eaPin);
    add("复制图像", TPinCommand::Copy).ShortCut = ActionShortcutAt(eaCopy);
    add("图像另存为…", TPinCommand::Save).ShortCut = ActionShortcutAt(eaSave);
    add("提取文本", TPinCommand::RecognizeText).ShortCut = ActionShortcutAt(eaOCR);
    add("识别二维码", TPinCommand::DecodeQR);
    menu.AddSeparator();
    auto& toolbar = add("显示工具栏", TPinCommand::ToggleToolbar);
    toolbar.Checked = m_toolbarShown;
    // While editing, the tools have to stay: RunCommand would only show them again.
    toolbar.Enabled = !Editing();
    add("窗口阴影", TPinCommand::ToggleShadow).Checked = m_shadowShown;

    auto& zooms = menu.Add("缩放");
    for (const int percent : ZoomPercents) {
        zooms.Add(Format("{}%", percent), [this, percent] {
            m_zoom.Percent = percent;
            ApplyImageBounds();
        });
    }
    auto& opacities = menu.Add("不透明度");
    // 75% gives 191.25, rounded to an alpha of 191.
    for (const int percent : OpacityPercents)
        opacities.Add(Format("{}%", percent), [this, percent] { SetAlpha(Round(percent * 255 / 100.0)); });
    auto& transforms = menu.Add("图像处理");
    for (const auto& entry : Transforms) {
        // The reference stays valid after the loop because Transforms is a constant of static
        // lifetime.
        transforms.Add(entry.first, [this, &entry] {
            m_editor.ApplyTransform(entry.second);
            ApplyImageBounds();
        });
    }

    add("粘贴图像替换", TPinCommand::Paste);
    menu.AddSeparator();
    add("锁定位置", TPinCommand::ToggleLock).Checked = m_locked;
    add("关闭", TPinCommand::Close).ShortCut = ActionShortcutAt(eaCancel);
    menu.Add(Format("{} × {} · {}%", Image().Width(), Image().Height(), m_zoom.Percent)).Enabled = false;
    return menu;
}

void TPinForm::KeyDown(TKeyEvent& event)
{
    for (const auto& [action, command] : Shortcuts) {
        // For a pinned window eaConfirm is passed over and the search goes on, so a later action
        // on the same keys can still run.
        if (MatchesActionShortcut(action, event.Key, event.Shift) && (action != eaConfirm || Editing())) {
            event.Handled = true;
            return RunCommand(command);
        }
    }
}

void TPinForm::RunCommand(TPinCommand command)
{
    EndGesture(); // A key may come while the mouse button is held.
    // Cases that break get ApplyImageBounds afterwards, which a new picture size or origin needs;
    // those that return do without it or, like Pin, reach it themselves.
    switch (command) {
    case TPinCommand::Copy:
        return CopyAndFinish();
    case TPinCommand::Save:
        // With a store handler, saving goes there and the revision is remembered; otherwise the
        // image action gets the request.
        return m_onStoreImage ? Store(srSave) : RequestImageAction(srSave);
    case TPinCommand::RecognizeText:
        return RequestImageAction(srRecognizeText);
    case TPinCommand::Close:
        return Close();
    case TPinCommand::ToggleToolbar:
        return SetToolbarShown(Editing() || !m_toolbarShown);
    case TPinCommand::ToggleShadow:
        m_shadowShown = !m_shadowShown;
        return m_shadow.SetShown(m_shadowShown);
    case TPinCommand::ToggleLock:
        m_locked = !m_locked;
        return;
    case TPinCommand::Pin:
        return LeaveEditingState();
    case TPinCommand::DecodeQR:
        ShowQRCodeResult(this, Image());
        return;
    case TPinCommand::Paste:
        if (auto bitmap = ClipboardBitmap())
            m_editor.ReplaceImage(std::move(*bitmap));
        break;
    case TPinCommand::Undo:
        m_editor.Undo();
        break;
    case TPinCommand::Redo:
        m_editor.Redo();
        break;
    case TPinCommand::ChooseColor:
        // Cancelling the dialog keeps the colour.
        m_editor.Color = AskColor(m_editor.Color).value_or(m_editor.Color);
        break;
    }
    ApplyImageBounds();
}

void TPinForm::CopyAndFinish()
{
    // Without a handler the picture goes straight to the clipboard. If the handler reports
    // failure, nothing is stored and the window stays open; after success only an editing window
    // closes.
    if (!m_onImageAction)
        SetClipboardBitmap(Image());
    else if (!m_onImageAction(srCopy, Image()))
        return; // This window may hold the only copy.
    Store(srCopy);
    if (Editing())
        Close();
}

void TPinForm::RequestImageAction(TSelectorResult code)
{
    // The result is not needed, since the window stays open either way.
    if (m_onImageAction)
        m_onImageAction(code, Image());
}

// Unasked, each edited picture is stored once at most, and a pinned one only if nothing was stored before.
void TPinForm::Store(TSelectorResult code)
{
    // While editing, a store counts only for the revision it was made at: stored at 3 and edited
    // to 4, the picture is stored again. A new picture has revision 0, which an empty optional
    // does not equal, so it counts as not stored.
    const bool stored = Editing() ? m_storedRevision == m_editor.Revision() : m_storedRevision.has_value();
    // An explicit save skips the test. The revision is noted only after success, so a failed
    // attempt can be repeated.
    if (m_onStoreImage && (code == srSave || !stored) && m_onStoreImage(code, Image()))
        m_storedRevision = m_editor.Revision();
}

void TPinForm::LeaveEditingState()
{
    if (!Editing())
        return;
    // Has to come first, as Store judges by Editing(), which ReleaseOverlay turns off.
    Store(srPin);
    ReleaseOverlay();
    SetToolbarShown(false);
    // Runs after the release because the title, the double buffering and the window's place depend
    // on the new state.
    ApplyImageBounds();
}

void TPinForm::SetToolbarShown(bool shown)
{
    m_toolbarShown = shown;
    if (shown)
        return m_toolWindow.ShowNoActivate();
    m_toolWindow.Hide();
    // Hiding the tools also gives up the drawing tool, so that the left button on the picture is
    // for moving the window again.
    SetTool(atMove);
}
