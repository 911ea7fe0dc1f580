/*
 * Draws a row of segments of which one can be selected, by mouse or keyboard. SegmentRects
 * computes the layout anew on each call, and both Paint and MouseUp use it, so that a click hits
 * what is drawn. Clicks and arrow keys end in SetSelected, which repaints and fires OnChange only
 * when the index really changes.
 */
#include "uikit/V16Segments.h"

#include "uikit/V16Style.h"

namespace {

constexpr V16::TLook NormalLook{White, V16::InputBorder, V16::QuietText};
constexpr V16::TLook SelectedLook{Rgb(0xE4EDFF), V16::SelectedBorder, V16::SelectedText};
constexpr V16::TLook AccentLook{V16::Accent, V16::Accent, White};
constexpr int Corner = 8;

// The category bars of the cursor and clock pages have widths of their own.
constexpr std::array AccentWidths{46, 46, 72, 85};
// Chosen by the count alone: any bar of seven items gets these widths, whatever its captions.
constexpr std::array SevenWidths{51, 40, 62, 62, 73, 62, 62};

} // namespace

TV16Segments::TV16Segments(TWinControl& parent, std::vector<std::string> items)
    : TPanel(parent), m_items(std::move(items))
{
    MarkWindow(V16::StyleProperty);
    TabStop = true;
}

void TV16Segments::AddItem(const std::string& text)
{
    m_items.push_back(text);
    Invalidate();
}

// The index is stored before OnChange fires, so a handler sees the new one. It is not checked: one
// outside the items leaves no segment highlighted.
void TV16Segments::SetSelected(int index)
{
    if (std::exchange(m_selected, index) == index)
        return;
    Invalidate();
    Fire(OnChange);
}

std::vector<TRect> TV16Segments::SegmentRects() const
{
    std::vector<TRect> rects;
    // The step reads the rectangle just added, so it is never reached without items. Four accent
    // segments at 100% start at 0, 50, 100 and 176.
    for (int left = 0; rects.size() < m_items.size(); left = rects.back().Right + Scale(AccentSelection ? 4 : 5))
        rects.push_back(Box(left, 0, SegmentWidth(rects.size()), Height() - 1));
    return rects;
}

LRESULT TV16Segments::WndProc(const TMessage& message)
{
    if (message.Id == WM_SETFOCUS || message.Id == WM_KILLFOCUS)
        Invalidate();
    return TPanel::WndProc(message);
}

void TV16Segments::Paint(TCanvas& canvas)
{
    canvas.FillRect(ClientRect(), ParentBackColor(*this));
    int index = 0;
    for (const TRect& rect : SegmentRects()) {
        const bool selected = index == m_selected;
        const auto& look = !selected ? NormalLook : AccentSelection ? AccentLook : SelectedLook;
        canvas.SmoothRoundRect(rect, Corner, look.Fill, look.Border);
        if (selected && Focused() && ShowsFocusCues())
            canvas.SmoothRoundRect(rect.Inflated(-2), Corner, NoFill, look.Text);
        DrawControlText(canvas, m_items[index++], rect, look.Text, DT_CENTER);
    }
}

void TV16Segments::MouseUp(const TMouseEvent& event)
{
    if (event.Button != TMouseButton::Left)
        return;
    SetFocus();
    const auto rects = SegmentRects();
    const auto hit = std::ranges::find_if(rects, [&](const TRect& rect) { return rect.Contains(event.Position); });
    if (hit != rects.end())
        SetSelected(static_cast<int>(hit - rects.begin()));
}

void TV16Segments::KeyDown(TKeyEvent& event)
{
    // The base class comes first and may mark the key as handled.
    TPanel::KeyDown(event);
    if (event.Handled || m_items.empty() || (event.Key != VK_LEFT && event.Key != VK_RIGHT))
        return;
    event.Handled = true;
    // The selection stops at either end instead of wrapping; the index is then unchanged and
    // OnChange stays silent.
    SetSelected(std::clamp(m_selected + (event.Key == VK_LEFT ? -1 : 1), 0, static_cast<int>(m_items.size()) - 1));
}

int TV16Segments::SegmentWidth(size_t index) const
{
    if (AccentSelection && m_items.size() == AccentWidths.size())
        return Scale(AccentWidths[index]);
    if (m_items.size() == SevenWidths.size())
        return Scale(SevenWidths[index]);
    // Example at 100%: a caption 40 pixels wide gives a segment of 58.
    return MeasureText(m_items[index], Font()).Width + 2 * Scale(8) + 2;
}
