#include "recorder/DrawToolWindow.h"

#include "platform/Format.h"
#include "platform/Screen.h"
#include "recorder/FrameGeometry.h"
#include "recorder/V5Range.h"
#include "settings/ConfigStore.h"

namespace {

using TIcon = TCaptureIconId;

constexpr auto SectionName = "draw-tools";
constexpr int DefaultLineWidth = 3;

constexpr TSize WindowSize{66, 319};
constexpr TSize ButtonSize{26, 26};
constexpr TSize SwatchSize{16, 16};
constexpr int WindowCorner = 8;
constexpr int RegionGap = 5;
constexpr int ToolGroup = 1;

struct TToolInfo {
    TOverlayShape Kind;
    TCaptureIconId Icon;
    const char* Hint;
};

constexpr TToolInfo Tools[] = {
    {TOverlayShape::None, TIcon::Cursor, "选择 / 操作桌面"},
    {TOverlayShape::Pen, TIcon::Pen, "画笔"},
    {TOverlayShape::Highlighter, TIcon::Highlighter, "荧光笔"},
    {TOverlayShape::Line, TIcon::Line, "直线"},
    {TOverlayShape::Arrow, TIcon::Arrow, "箭头"},
    {TOverlayShape::Rectangle, TIcon::Rectangle, "矩形"},
    {TOverlayShape::Ellipse, TIcon::Ellipse, "椭圆"},
    {TOverlayShape::Number, TIcon::CircledOne, "编号"},
    {TOverlayShape::Text, TIcon::Text, "文字"},
    {TOverlayShape::Eraser, TIcon::Eraser, "橡皮"},
};

constexpr TColor Palette[] = {Rgb(0xEF4444), Rgb(0xF59E0B), Rgb(0xFACC15), Rgb(0x22C55E), Rgb(0x22D3EE),
                              Rgb(0x3B82F6), Rgb(0x1D4ED8), Rgb(0x9333EA), Rgb(0xE879F9)};

} // namespace

TDrawSettings LoadDrawSettings()
{
    const TJson section = ReadConfigSectionObject(SectionName);
    const int mode = JsonInt(section, "mode", static_cast<int>(TOverlayShape::Pen));
    return {.Width = std::clamp(JsonInt(section, "width", DefaultLineWidth), ThinnestLine, ThickestLine),
            .Color = static_cast<TColor>(JsonInt(section, "color", Palette[0])),
            .Mode = std::clamp(static_cast<TOverlayShape>(mode), TOverlayShape::None, TOverlayShape::Eraser)};
}

void SaveDrawSettings(const TDrawSettings& settings)
{
    WriteConfigSection(SectionName, {{"width", settings.Width},
                                     {"color", static_cast<int>(settings.Color)},
                                     {"mode", static_cast<int>(settings.Mode)}});
}

TDrawToolWindow::TDrawToolWindow(TForm& owner, const TDrawSettings& settings)
    : TForm({.StayOnTop = true, .AutoScale = false, .Owner = &owner, .ClassName = L"Vendrel.DrawTools"}),
      m_settings(settings)
{
    KeyPreview = true;
    SetColor(CaptureLook::Toolbar);
    SetClientSize(WindowSize);
    ExcludeFromCapture();
    const auto leave = [this] { Fire(OnLeave); };
    AddDragHandle();
    AddButton({35, 4}, TIcon::Close, "关闭绘图", leave);
    AddTools();
    AddPalette();
    AddWidthSlider();
    AddButton({4, 289}, TIcon::Undo, "撤销", [this] { Fire(OnUndo); });
    AddButton({35, 289}, TIcon::Close, "关闭", leave);
}

void TDrawToolWindow::PlaceBeside(const TRect& region, const TRect& toolbar)
{
    const TMonitor monitor = MonitorOfRect(region);
    SetDpi(monitor.Dpi);
    const TSize size{Scale(WindowSize.Width), Scale(WindowSize.Height)};
    SetPixelBounds(DrawToolsBounds(region, toolbar, monitor.WorkArea, size, Scale(RegionGap)));
    SetRoundCorners(Scale(WindowCorner));
}

TCaptureIconButton& TDrawToolWindow::AddButton(TPoint at, TCaptureIconId icon, const std::string& hint,
                                               TNotifyEvent onClick)
{
    auto& button = Add<TCaptureIconButton>(Box(at, ButtonSize), icon);
    button.ToolbarStyle = true;
    button.SetHint(hint);
    button.OnClick = std::move(onClick);
    return button;
}

void TDrawToolWindow::AddDragHandle()
{
    auto& handle = AddButton({4, 4}, TIcon::Screen, "绘图工具栏", {});
    handle.OnMouseDown = [this, &handle](const TMouseEvent& event) {
        if (event.Button != TMouseButton::Left)
            return;
        const TPoint at = handle.ClientToScreen(event.Position);
        ReleaseCapture();
        Send(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.X, at.Y));
    };
}

void TDrawToolWindow::AddTools()
{
    auto nextPlace = [index = 0]() mutable {
        const auto [row, column] = std::div(index++, 2);
        return TPoint{4 + Round(column * 30.5), 33 + row * 29};
    };
    for (const auto& tool : Tools) {
        auto& button = AddButton(nextPlace(), tool.Icon, tool.Hint, [this, mode = tool.Kind] {
            m_settings.Mode = mode;
            Fire(OnModeChanged);
        });
        button.GroupIndex = ToolGroup;
        button.SetDown(tool.Kind == m_settings.Mode);
    }
    AddButton(nextPlace(), TIcon::Trash, "清空", [this] { Fire(OnClear); });
}

void TDrawToolWindow::AddPalette()
{
    for (int index = 0; const TColor color : Palette) {
        const TPoint at{4 + Round(index % 3 * 20.667), 207 + index / 3 * 20};
        ++index;
        auto& swatch = AddButton(at, TIcon::None, Format("{:06X}", color), [this, color] { m_settings.Color = color; });
        swatch.SetBounds(Box(at, SwatchSize));
        swatch.SetFontColor(color);
        swatch.Swatch = true;
    }
}

void TDrawToolWindow::AddWidthSlider()
{
    auto& slider = Add<TV5Range>(Box(4, 266, 58, 20), m_settings.Width);
    slider.SetName("lineWidth");
    slider.SetHint("线宽");
    slider.OnChange = [this, &slider] { m_settings.Width = slider.Value(); };
}
