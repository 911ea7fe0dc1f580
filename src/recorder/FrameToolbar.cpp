#include "recorder/FrameToolbar.h"

#include "platform/Format.h"
#include "platform/Screen.h"
#include "recorder/FrameGeometry.h"

namespace {

using TIcon = TCaptureIconId;

constexpr int ButtonSide = 26;
constexpr int FullScreenWidth = 51;
constexpr int Gap = 2;
constexpr int EndMargin = 4;
constexpr int LabelTop = 7;
constexpr int LabelHeight = 16;
constexpr int LabelFontHeight = 12;
constexpr int CaptionFontHeight = 13;
constexpr int StartPadding = 26, NarrowestStart = 52;
constexpr int CopyPadding = 16, NarrowestCopy = 92;
// The room for all but the size label and the start button, group by group from the left, with gaps and margins.
constexpr int FixedWidths[] = {88, 30, FullScreenWidth, 114, 6};
constexpr TColor LabelColor = Rgb(0xE7EDF4);
constexpr auto LatinFontName = "Segoe UI";

// From the font's advance widths; where another font stands in, the text may need more.
int SizeLabelWidth(TSize size, int dpi)
{
    constexpr float DigitWidth = 6.46875f, CrossWidth = 8.21875f;
    const size_t digits = Format("{}{}", size.Width, size.Height).size();
    return Round(dpi * (digits * DigitWidth + CrossWidth) / DesignDpi);
}

} // namespace

TFrameToolbar::TFrameToolbar(TForm& frame, TFrameKind kind)
    : TRegionAccessory(L"Vendrel.FrameToolbar", &frame, frame.StayOnTop()), m_live(kind == TFrameKind::Live),
      m_menuButton(AddMenuButton("menu", TIcon::Menu, "菜单", TFrameMenu::Main)),
      m_reselectButton(AddActionButton("reselect", TIcon::FullScreen, "重新选择区域", faReselect)),
      m_sizeButton(AddMenuButton("size", TIcon::FrameInFrame, "尺寸", TFrameMenu::Size)),
      m_opacityButton(AddMenuButton("opacity", TIcon::Drop, "工具条不透明度", TFrameMenu::Opacity)),
      m_fullScreenButton(AddActionButton("fullScreen", TIcon::None, "全屏幕", faFullScreen)),
      m_sizeLabel(Add<TLabel>({}, "")),
      m_startButton(AddButton("start", TIcon::Dot, "开始 / 停止", [this] { Fire(OnStart); })),
      m_pauseButton(AddButton("pause", TIcon::Pause, "暂停 / 继续", [this] { Fire(OnPause); })),
      m_copyUrlButton(AddActionButton("copyUrl", TIcon::None, "复制直播地址", faCopyLiveUrl)),
      m_captureButton(AddActionButton("capture", TIcon::Camera, "截取当前区域", faCapture)),
      m_drawButton(AddActionButton("draw", TIcon::Pen, "绘制模式 Ctrl+Alt+D", faDraw)),
      m_closeButton(AddActionButton("close", TIcon::Close, "关闭选框", faClose))
{
    SetColor(CaptureLook::Toolbar);
    m_sizeLabel.SetFontColor(LabelColor);
    m_sizeLabel.SetName("sizeLabel");
    m_sizeLabel.SetFontName(LatinFontName);
    m_sizeLabel.SetFontHeight(LabelFontHeight);
    m_sizeLabel.SetCursor(IDC_SIZEALL);
    for (auto* button : {&m_fullScreenButton, &m_startButton, &m_copyUrlButton})
        button->IconWithCaption = true;
    m_fullScreenButton.SetText(m_fullScreenButton.Hint());
    m_copyUrlButton.SetText(m_copyUrlButton.Hint());
    m_copyUrlButton.SetVisible(m_live);
    m_pauseButton.SetVisible(!m_live);
}

void TFrameToolbar::Arrange(const TRect& region, int dpi)
{
    SetDpi(dpi);
    m_sizeLabel.SetText(Format("{}×{}", region.Width(), region.Height()));
    UpdateSizeHint();

    const int side = Scale(ButtonSide), gap = Scale(Gap);
    const int labelWidth =
        std::max(SizeLabelWidth(region.Size(), dpi), MeasureText(m_sizeLabel.Text(), m_sizeLabel.Font()).Width);
    const int startWidth = CaptionWidth(m_startButton, StartPadding, NarrowestStart);
    const int pauseOrCopyWidth = m_live ? CaptionWidth(m_copyUrlButton, CopyPadding, NarrowestCopy) : side;
    int needed = labelWidth + startWidth + pauseOrCopyWidth - side;
    for (const int width : FixedWidths)
        needed += Scale(width);
    const TRect bounds = ToolbarBounds(region, GetWorkAreaAtPoint(region.Center()), needed, dpi);
    SetPixelBounds(bounds);

    const bool fits = bounds.Width() >= needed;
    for (auto* spare :
         {&m_reselectButton, &m_sizeButton, &m_opacityButton, &m_fullScreenButton, &m_drawButton, &m_captureButton})
        spare->SetVisible(fits);

    int left = Scale(EndMargin), right = bounds.Width() - Scale(EndMargin);
    const auto placeLeft = [&](TControl& button, int width) {
        if (button.Visible()) {
            button.SetPixelBounds(Box(left, gap, width, side));
            left += width + gap;
        }
    };
    const auto placeRight = [&](TControl& button, int width) {
        if (button.Visible()) {
            button.SetPixelBounds(Box(right - width, gap, width, side));
            right -= width + gap;
        }
    };
    placeLeft(m_menuButton, side);
    placeLeft(m_reselectButton, side);
    placeLeft(m_sizeButton, side);
    m_sizeLabel.SetPixelBounds(Box(left, Scale(LabelTop), labelWidth, Scale(LabelHeight)));
    left += labelWidth + gap;
    placeLeft(m_opacityButton, side);
    placeLeft(m_fullScreenButton, Scale(FullScreenWidth));

    placeRight(m_closeButton, side);
    placeRight(m_drawButton, side);
    placeRight(m_captureButton, side);
    placeRight(m_startButton, startWidth);
    placeRight(m_live ? m_copyUrlButton : m_pauseButton, pauseOrCopyWidth);
    m_sizeLabel.SetVisible(right >= left);
}

void TFrameToolbar::ShowState(const TToolbarState& state)
{
    m_startButton.SetText(state.StartCaption);
    m_startButton.SetIconId(state.Running ? TIcon::Stop : TIcon::Dot);
    m_startButton.SetEnabled(state.StartEnabled);
    m_pauseButton.SetEnabled(state.PauseEnabled);
    m_copyUrlButton.SetEnabled(state.HasLiveUrl);
    for (auto* button : {&m_reselectButton, &m_sizeButton, &m_fullScreenButton})
        button->SetEnabled(state.RegionEditable);
    m_status = state.Status;
    UpdateSizeHint();
}

bool TFrameToolbar::IsOverMenuButton(TPoint screenPoint) const
{
    return std::ranges::any_of(std::array{&m_menuButton, &m_sizeButton, &m_opacityButton}, [&](const auto* button) {
        return Visible() && button->Visible() && button->Bounds().Contains(ScreenToClient(screenPoint));
    });
}

TCaptureIconButton& TFrameToolbar::AddButton(const char* name, TCaptureIconId icon, const char* hint,
                                             TNotifyEvent onClick)
{
    auto& button = Add<TCaptureIconButton>({}, icon);
    button.ToolbarStyle = true;
    button.SetName(name);
    button.SetHint(hint);
    button.OnClick = std::move(onClick);
    return button;
}

TCaptureIconButton& TFrameToolbar::AddActionButton(const char* name, TCaptureIconId icon, const char* hint,
                                                   TFrameAction action)
{
    return AddButton(name, icon, hint, [this, action] { Fire(OnAction, action); });
}

TCaptureIconButton& TFrameToolbar::AddMenuButton(const char* name, TCaptureIconId icon, const char* hint,
                                                 TFrameMenu menu)
{
    auto& button = AddButton(name, icon, hint, {});
    button.OnClick = [this, &button, menu] {
        Fire(OnMenu, menu, button.ClientToScreen({0, button.Height() + Scale(Gap)}));
    };
    return button;
}

int TFrameToolbar::CaptionWidth(const TControl& button, int padding, int narrowest) const
{
    const TFont font{m_live ? InterfaceFontName : LatinFontName, Scale(CaptionFontHeight)};
    return std::max(MeasureText(button.Text(), font).Width + Scale(padding), Scale(narrowest));
}

void TFrameToolbar::UpdateSizeHint()
{
    m_sizeLabel.SetHint(m_sizeLabel.Text() + " " + m_status);
}
