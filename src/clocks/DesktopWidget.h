// One clock on the desktop: its window inside the shell's, its frames, and what the mouse does to it.
#pragma once

#include "clocks/AlphaWidgetRaster.h"
#include "clocks/CompositionRenderer.h"
#include "forms/Window.h"

class TWidgetManager;

// How often a clock's picture is brought up to date.
std::chrono::milliseconds RepaintPeriod(const TClockInstance& clock);

// A clock that cannot be shown (no shell, no graphics device, an unknown zone) stays hidden, and each layout pass
// tries again. No such failure leaves this class: one clock must neither stop the others nor raise message boxes.
class TDesktopWidget {
public:
    TDesktopWidget(TWidgetManager& manager, TSharedGraphics& graphics, TClockInstance& clock);
    ~TDesktopWidget();

    // Only to be compared until the manager has confirmed that the clock is live.
    const TClockInstance* Instance() const { return &m_clock; }

    // Embeds the window anew if forced or if its size, host or renderer calls for it, and presents a frame.
    void UpdateLayout(bool force);
    void FollowDisplayChange();
    // The widget's share of the manager's tick.
    void Tick();

private:
    class TWidgetWindow;

    struct TDrag {
        TPoint Origin;   // Where the window was.
        TPoint Grip;     // The pointer's place in the window.
        bool ButtonDown; // False with swapped buttons, when the left one's state says nothing.
    };

    std::optional<LRESULT> HandleMessage(const TMessage& message);
    template <class TWork>
    void HideOnFailure(TWork work);
    void Attach();
    void Commit(bool evenIfUnchanged);
    TRect Bounds() const { return Box({m_clock.X, m_clock.Y}, m_size); }
    void SetPosition(TPoint position);
    void BeginDrag(TPoint grip);
    void DragTo(TPoint pointer);
    void EndDrag();

    TWidgetManager& m_manager;
    TSharedGraphics& m_graphics;
    TClockInstance& m_clock;
    std::unique_ptr<TWidgetWindow> m_window;
    HWND m_host = nullptr;
    TSize m_size;
    std::optional<TAlphaWidgetRaster> m_raster;
    std::optional<TCompositionRenderer> m_renderer;
    std::optional<TDrag> m_drag;
    std::chrono::milliseconds m_nextPaintTick{0};
    bool m_inLayout = false;
};
