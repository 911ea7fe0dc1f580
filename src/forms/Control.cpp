/*
 * Holds what controls with and without a window have in common: their place, look, hint and use of
 * the mouse. Setters store a value and pass the change on: layout to the parent through Relayout,
 * fonts and colours through AppearanceChanged, text as a repaint. A control without a window
 * borrows its parent's for painting, capture and hints. Colours and font parts that aren't set are
 * looked up along the chain of parents.
 */
#include "forms/Control.h"

#include "forms/Form.h"
#include "platform/Screen.h"
#include "platform/Text.h"

#include <commctrl.h>

namespace {

// The host window and the control's address together identify a tool, so many controls can have
// hints on one host.
TTTOOLINFOW DescribeTool(HWND host, const TControl* control)
{
    // The size without the last member is the one that every version of the common controls accepts.
    return {.cbSize = TTTOOLINFOW_V2_SIZE, .hwnd = host, .uId = reinterpret_cast<UINT_PTR>(control)};
}

void RemoveTool(HWND hintWindow, HWND host, const TControl* control)
{
    const auto tool = DescribeTool(host, control);
    if (hintWindow)
        SendMessageW(hintWindow, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace

TControl::~TControl()
{
    // The tool is known by this object's address and must go before the memory is reused. The
    // stored host is used because virtual calls no longer reach the derived class here.
    RemoveTool(m_hintWindow, m_hintHost, this);
    if (m_parent)
        m_parent->Forget(*this);
}

void TControl::operator delete(TControl* control, std::destroying_delete_t)
{
    // Finds the start of the whole object, which is what must be freed. It has to be asked while
    // the object is alive.
    void* memory = dynamic_cast<void*>(control);
    // Called while the derived class is still complete, so its override runs.
    control->BeginDestroy();
    control->~TControl();
    ::operator delete(memory);
}

void TControl::operator delete(void* memory)
{
    ::operator delete(memory);
}

void* TControl::operator new(size_t size)
{
    return ::operator new(size);
}

// Needs a control that has a parent already. The old parent gives it up and it joins the end of
// the new one's list, so its turn in the alignment order is last.
void TControl::SetParent(TWinControl& parent)
{
    parent.m_controls.push_back(m_parent->Take(*this));
    m_parent = &parent;
    if (auto* windowed = AsWinControl())
        ::SetParent(windowed->Handle(), parent.Handle());
    // What it inherits may differ under the new parent.
    AppearanceChanged();
    Relayout();
}

TForm& TControl::Form() const
{
    const TControl* root = this;
    while (root->m_parent)
        root = root->m_parent;
    // The cast is unchecked: it relies on every chain of parents ending in a form.
    return const_cast<TForm&>(static_cast<const TForm&>(*root));
}

void TControl::SetName(const std::string& name)
{
    m_name = name;
    if (auto* windowed = AsWinControl())
        windowed->MarkWindow(L"Vendrel.Name." + Widen(name));
}

int TControl::Dpi() const
{
    return Form().m_dpi;
}

TPoint TControl::ClientToScreen(TPoint point) const
{
    // Each level adds its own offset: at bounds (10, 20), point (3, 4) becomes (13, 24) for the
    // parent. The chain has to end in an override, since a form has no parent to ask.
    return m_parent->ClientToScreen(point + m_bounds.TopLeft());
}

void TControl::SetBounds(const TRect& design)
{
    m_layoutBounds = design;
    m_inPixels = false;
    Relayout();
}

void TControl::SetPixelBounds(const TRect& pixels)
{
    m_layoutBounds = pixels;
    m_inPixels = true;
    Relayout();
}

void TControl::SetAlign(TAlign align, const TRect& margins)
{
    m_align = align;
    m_margins = margins;
    Relayout();
}

void TControl::SetAnchors(TAnchors anchors)
{
    m_anchors = anchors;
    Relayout();
}

void TControl::SetVisible(bool visible)
{
    if (std::exchange(m_visible, visible) == visible || !m_parent)
        return;
    if (!AsWinControl()) {
        // Asks the parent directly, because the control's own Invalidate does nothing once it is
        // hidden.
        m_parent->Invalidate(m_bounds);
        UpdateHint();
    }
    Relayout();
}

void TControl::SetEnabled(bool enabled)
{
    if (std::exchange(m_enabled, enabled) != enabled)
        Invalidate();
}

void TControl::SetText(const std::string& text)
{
    if (std::exchange(m_text, text) != text)
        Invalidate();
}

void TControl::SetHint(const std::string& hint)
{
    if (std::exchange(m_hint, hint) != hint)
        UpdateHint();
}

void TControl::SetCursor(HCURSOR cursor)
{
    // Windows asks for the cursor only when the mouse moves, and never during a capture.
    if (std::exchange(m_cursor, cursor) != cursor && (m_hovered || HasMouseCapture()))
        ::SetCursor(cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW));
}

// Finds the nearest value, starting with the control itself; null means that nobody set one. The
// pointer leads into that control's own field.
template <class T>
const T* TControl::Inherited(std::optional<T> TControl::*property) const
{
    for (const TControl* control = this; control; control = control->m_parent) {
        if (const auto& value = control->*property)
            return &*value;
    }
    return nullptr;
}

TColor TControl::Color() const
{
    const auto* color = Inherited(&TControl::m_color);
    return color ? *color : GetSysColor(COLOR_BTNFACE);
}

void TControl::SetColor(TColor color)
{
    // Setting the very colour that was inherited is still a change, from unset to set; later
    // changes above then no longer reach this control.
    if (std::exchange(m_color, color) != color)
        AppearanceChanged();
}

TColor TControl::FontColor() const
{
    const auto* color = Inherited(&TControl::m_fontColor);
    return color ? *color : GetSysColor(COLOR_WINDOWTEXT);
}

void TControl::SetFontColor(TColor color)
{
    if (std::exchange(m_fontColor, color) != color)
        AppearanceChanged();
}

// Looks up each part separately, so the name can come from the form and the height from a panel.
TFont TControl::Font() const
{
    TFont font;
    if (const auto* name = Inherited(&TControl::m_fontName))
        font.Name = *name;
    if (const auto* height = Inherited(&TControl::m_fontHeight))
        font.Height = *height;
    // A false set on the control ends the search, so it overrides bold text above.
    if (const auto* bold = Inherited(&TControl::m_fontBold); bold && *bold)
        font.Weight = FW_BOLD;
    // Scaled last and once, whether the height was set or is the default: 16 becomes 24 at 144
    // dpi.
    font.Height = Scale(font.Height);
    return font;
}

void TControl::SetFontName(const std::string& name)
{
    if (std::exchange(m_fontName, name) != name)
        AppearanceChanged();
}

void TControl::SetFontHeight(int designHeight)
{
    if (std::exchange(m_fontHeight, designHeight) != designHeight)
        AppearanceChanged();
}

void TControl::SetFontBold(bool bold)
{
    if (std::exchange(m_fontBold, bold) != bold)
        AppearanceChanged();
}

void TControl::Invalidate(const TRect& part)
{
    // The part is moved to the parent's coordinates and cut to the bounds, so a control can't
    // repaint its neighbours.
    if (m_visible)
        m_parent->Invalidate(part.Offset(m_bounds.TopLeft()).Intersection(m_bounds));
}

bool TControl::HasMouseCapture() const
{
    const TWinControl& host = Host();
    // The owner tells which control of this host has the mouse; GetCapture tells whether the host
    // still has it at all.
    return host.m_mouseOwner == this && GetCapture() == host.Handle();
}

void TControl::SetMouseCapture(bool capture)
{
    TWinControl& host = Host();
    if (capture) {
        // Between controls of one host only the owner changes, without a new capture.
        if (GetCapture() != host.Handle())
            SetCapture(host.Handle());
        host.m_mouseOwner = this;
    } else if (HasMouseCapture()) {
        // ReleaseCapture sends its message before it returns. With the owner cleared first, giving
        // the mouse up can't be taken for losing it.
        host.m_mouseOwner = nullptr;
        ReleaseCapture();
    }
}

bool TControl::WantsMouse() const
{
    return OnMouseDown || OnMouseMove || OnMouseUp || OnClick || OnDoubleClick || OnContextMenu || m_cursor;
}

void TControl::ApplyBounds(const TRect& pixels)
{
    if (pixels == m_bounds)
        return;
    const bool resized = pixels.Size() != m_bounds.Size();
    // Once before and once after the move, so that both the old place and the new one are
    // repainted.
    Invalidate();
    m_bounds = pixels;
    Invalidate();
    UpdateHint();
    // Comes last, so that a resize handler sees the new bounds.
    if (resized)
        Resized();
}

TWinControl& TControl::Host() const
{
    auto* windowed = const_cast<TControl*>(this)->AsWinControl();
    return windowed ? *windowed : *m_parent;
}

void TControl::Relayout()
{
    if (m_parent)
        m_parent->PlaceControl(*this);
}

void TControl::UpdateHint()
{
    // A hidden control with a window can keep its tool, as the mouse doesn't reach it. Without a
    // window the tool would go on answering for that part of the host.
    const bool wanted = !m_hint.empty() && (m_visible || AsWinControl());
    HWND host = wanted ? Host().Handle() : nullptr;
    if (!wanted || host != m_hintHost)
        RemoveTool(std::exchange(m_hintWindow, nullptr), m_hintHost, this);
    if (!wanted)
        return;
    auto text = Widen(m_hint);
    auto tool = DescribeTool(host, this);
    tool.uFlags = TTF_SUBCLASS;
    // In the host's client coordinates: its own area if the control is the host, else its place in
    // the parent.
    tool.rect = AsWinControl() ? ClientRect() : m_bounds;
    tool.lpszText = text.data();
    if (m_hintWindow) {
        // Taken out and added again, the tool would hide the hint that is showing, whichever control's it is.
        SendMessageW(m_hintWindow, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(m_hintWindow, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    m_hintWindow = Form().HintWindow();
    m_hintHost = host;
    SendMessageW(m_hintWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TControl::SetHovered(bool hovered)
{
    if (std::exchange(m_hovered, hovered) != hovered)
        HoverChanged();
}
