/*
 * Lays out the tool window of a pinned image and works out where it fits on a monitor. The
 * constructor builds three rows at fixed design coordinates, and a click is handed to the owner
 * through OnTool or OnCommand. Colour and line width are the exception: they are written straight
 * into the editor shared with the owner. Refresh brings buttons and captions into line with the
 * state, so the owner has to call it after a change of tool, history or mode.
 */
#include "capture/PinToolWindow.h"

#include "capture/ToolbarPlacement.h"
#include "platform/Format.h"
#include "settings/ActionShortcuts.h"
#include "uikit/V16Combo.h"

namespace {

// Every control below is placed by hand within this size, at the design DPI.
constexpr TSize DesignSize{456, 112};
constexpr int GapToImage = 8;
constexpr int SmallFontHeight = 11;
constexpr int ToolGroup = 1;

// By TAnnotationTool. The first depends on the state.
constexpr const char* ToolHints[] = {
    "", "矩形", "椭圆", "箭头", "画笔", "荧光笔", "马赛克", "文字", "橡皮擦（恢复原图）"};
constexpr int LineWidths[] = {2, 3, 6, 10};

struct TNamedColor {
    const char* Name;
    TColor Color;
};
constexpr TNamedColor Palette[] = {
    {"红色", Rgb(0xFF4D28)}, {"橙色", Rgb(0xFFBF00)}, {"黄色", Rgb(0xF6D54B)}, {"绿色", Rgb(0x4CB967)},
    {"蓝色", Rgb(0x4CA8EB)}, {"紫色", Rgb(0x9E6ACD)}, {"白色", White},         {"黑色", Black},
};

} // namespace

TToolWindowPlace PlacePinToolWindow(const TRect& pinnedImage, const TMonitor& monitor)
{
    const TRect& area = monitor.WorkArea;
    // Takes the largest DPI, up to the monitor's, at which the window fits into the work area. An
    // area half as wide as the design gives at most half the design DPI. The lower limit of 1
    // keeps the scale positive for a tiny area.
    const int dpi = std::max(1, std::min({monitor.Dpi, area.Width() * DesignDpi / DesignSize.Width,
                                          area.Height() * DesignDpi / DesignSize.Height}));
    const TSize size = ScaleForDpi(Box({}, DesignSize), dpi).Size();
    // The gap follows the monitor's own DPI even when the window has been made smaller.
    return {PlaceToolbarNearRect(pinnedImage, area, size, ScaleForDpi(GapToImage, monitor.Dpi)), dpi};
}

TPinToolWindow::TPinToolWindow(TForm& owner, TImageEditor& editor)
    : TForm({.StayOnTop = true, .AutoScale = false, .Owner = &owner}), m_editor(editor)
{
    SetText("截图工具");
    SetColor(CaptureLook::Panel);
    SetClientSize(DesignSize);
    KeyPreview = true;
    AddToolRow();
    AddColorRow();
    AddCommandRow();
}

void TPinToolWindow::Refresh(TAnnotationTool tool, bool editing)
{
    m_editing = editing;
    // The buttons are indexed by tool, which works because AddToolRow appends them in the order of
    // the enumeration, starting at atMove.
    m_toolButtons[tool]->SetDown(true);
    m_toolButtons[atMove]->SetHint(editing ? "移动选区" : "移动图片");
    m_undoButton->SetEnabled(m_editor.CanUndo());
    m_undoButton->SetHint("撤销 · " + ActionShortcutText(eaUndo));
    m_redoButton->SetEnabled(m_editor.CanRedo());
    m_redoButton->SetHint("重做 · " + ActionShortcutText(eaRedo));
    m_pinButton->SetText(editing ? "贴到屏幕" : "收起工具栏");
    m_pinButton->SetHint(editing ? "贴到屏幕 · " + ActionShortcutText(eaPin) : "");
    m_pinButton->SetPrimary(editing);
    RefreshColorButtons();
}

void TPinToolWindow::AddToolRow()
{
    // One number serves as tool, icon, hint and button index, so the tools must have the same
    // order in both enumerations and in ToolHints.
    for (int index = atMove; index <= atEraser; ++index) {
        auto& button = AddTile(TCaptureIconId{index}, [this, index] { Fire(OnTool, TAnnotationTool(index)); });
        button.GroupIndex = ToolGroup;
        button.SetHint(ToolHints[index]);
        m_toolButtons.push_back(&button);
    }
    m_undoButton = &AddTile(TCaptureIconId::Undo, Commanding(TPinCommand::Undo));
    m_redoButton = &AddTile(TCaptureIconId::Redo, Commanding(TPinCommand::Redo));
    m_colorButton = &AddTile(TCaptureIconId::Dot, Commanding(TPinCommand::ChooseColor));
    m_colorButton->SetHint("标注颜色");

    auto& widths = Add<TV16Combo>(Box(391, 6, 60, V16::InputHeight));
    widths.SetFontHeight(SmallFontHeight);
    widths.SetHint("线宽");
    // Items are added in the order of LineWidths, so the combo's index is also an index into that
    // array.
    for (const int width : LineWidths) {
        if (const int index = widths.AddItem(Format("{} px", width)); width == m_editor.Width)
            widths.SetItemIndex(index);
    }
    // With nothing selected the index is negative and is raised to 0, which gives the 2 px line.
    widths.OnChange = [this, &widths] { m_editor.Width = LineWidths[std::max(0, widths.ItemIndex())]; };
}

void TPinToolWindow::AddColorRow()
{
    Add<TLabel>(Box(12, 49, 38, 22), "颜色").SetFontColor(CaptureLook::TileIcon);
    for (const TNamedColor& entry : Palette) {
        const int index = static_cast<int>(m_swatches.size());
        auto& swatch = Add<TCaptureIconButton>(Box(54 + 28 * index, 43, 26, 28), TCaptureIconId::Dot);
        swatch.SetName(Format("CaptureColor{}", index));
        swatch.SetAccentColor(entry.Color);
        swatch.SetHint(entry.Name);
        // The reference to entry outlives the loop because Palette is static.
        swatch.OnClick = [this, &entry] {
            m_editor.Color = entry.Color;
            // The owner is not told of this change, so the window updates its own display.
            RefreshColorButtons();
        };
        m_swatches.push_back(&swatch);
    }
    AddButton(Box(320, 44, 128, 26), "更多颜色…", Commanding(TPinCommand::ChooseColor));
}

void TPinToolWindow::AddCommandRow()
{
    int column = 0;
    // Each call moves on by one column of 74. The sixth button starts at 378 and ends at 448,
    // inside the width of 456.
    const auto add = [&](const std::string& caption, TNotifyEvent onClick) -> TV16Button& {
        return AddButton(Box(8 + 74 * column++, 78, 70, 27), caption, std::move(onClick));
    };
    // The command is chosen at the click, not when the button is made, because m_editing changes
    // later. The caption is left to Refresh for the same reason.
    m_pinButton = &add("", [this] { Fire(OnCommand, m_editing ? TPinCommand::Pin : TPinCommand::ToggleToolbar); });
    add("提取文本", Commanding(TPinCommand::RecognizeText));
    add("二维码", Commanding(TPinCommand::DecodeQR)).SetHint("识别二维码");
    add("保存", Commanding(TPinCommand::Save));
    add("复制", Commanding(TPinCommand::Copy));
    add("关闭", Commanding(TPinCommand::Close));
}

TCaptureIconButton& TPinToolWindow::AddTile(TCaptureIconId icon, TNotifyEvent onClick)
{
    // The tiles stand in the order of their icons.
    auto& tile = Add<TCaptureIconButton>(Box(8 + 32 * static_cast<int>(icon), 5, 30, 32), icon);
    tile.OnClick = std::move(onClick);
    return tile;
}

TV16Button& TPinToolWindow::AddButton(const TRect& bounds, const std::string& caption, TNotifyEvent onClick)
{
    auto& button = Add<TV16Button>(bounds, caption, std::move(onClick));
    button.Dark = true;
    button.SetFontHeight(SmallFontHeight);
    return button;
}

TNotifyEvent TPinToolWindow::Commanding(TPinCommand command)
{
    return [this, command] { Fire(OnCommand, command); };
}

void TPinToolWindow::RefreshColorButtons()
{
    m_colorButton->SetAccentColor(m_editor.Color);
    // A colour from outside the palette leaves all swatches up.
    for (size_t index = 0; index < m_swatches.size(); ++index)
        m_swatches[index]->SetDown(Palette[index].Color == m_editor.Color);
}
