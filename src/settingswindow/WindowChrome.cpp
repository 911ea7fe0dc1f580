/*
 * Makes a title bar and a frame from ordinary panels, for a form that has none from Windows. The
 * bar hands a left press to the system as if it had hit a real caption, and its two buttons hide
 * the form or call the given close handler.
 */
#include "settingswindow/WindowChrome.h"

#include "platform/Screen.h"
#include "uikit/V16Button.h"

namespace {

constexpr int TitleBarHeight = 31;
constexpr TColor BorderColor = Rgb(0xBFC9D6);

TV16Button& AddCaptionButton(TPanel& bar, int left, TButtonGlyph glyph, const std::string& caption,
                             TNotifyEvent onClick)
{
    auto& button = bar.Add<TV16Button>(Box(left, 1, 40, 29), caption, std::move(onClick));
    button.Flat = true;
    button.TabStop = false;
    button.SetGlyph(glyph);
    return button;
}

} // namespace

void AddTitleBar(TForm& form, TNotifyEvent onClose)
{
    const int width = form.DesignBounds().Width();
    auto& bar = form.Add<TPanel>(Box(0, 0, width, TitleBarHeight));
    bar.SetColor(White);
    bar.OnMouseDown = [&form](const TMouseEvent& event) {
        if (event.Button != TMouseButton::Left)
            return;
        // The message wants screen coordinates, not those of the bar.
        const TPoint at = MousePosition();
        // The pressed mouse has to be let go first, or the system's own move loop would not get
        // its movements.
        ReleaseCapture();
        form.Send(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.X, at.Y));
    };
    bar.Add<TLabel>(Box(12, 7, 300, 20), form.Text()).SetFontHeight(12);

    // In a form 500 wide this button spans 418 to 458 and the close button 458 to 498, leaving 2
    // for the edge.
    auto& minimize = AddCaptionButton(bar, width - 82, TButtonGlyph::Minus, "最小化", [&form] { form.Hide(); });
    minimize.SetName("WindowMinimize");
    minimize.SetHint("收起到托盘");
    auto& close = AddCaptionButton(bar, width - 42, TButtonGlyph::Cross, "关闭", std::move(onClose));
    close.SetName("WindowClose");
    close.SetHint("关闭窗口");
}

void AddWindowBorder(TForm& form)
{
    for (const TAlign edge : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right}) {
        auto& line = form.Add<TPanel>({});
        line.SetColor(BorderColor);
        // Given in pixels, so the line's thickness is not scaled with the design; the alignment
        // then stretches it along its edge.
        line.SetPixelBounds(Box(0, 0, 1, 1));
        line.SetAlign(edge);
    }
}
