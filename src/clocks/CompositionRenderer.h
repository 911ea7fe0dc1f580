// Shows premultiplied pixels in a window through DirectComposition.
#pragma once

#include "clocks/AlphaPixelUpload.h"

struct IDCompositionSurface;
struct IDCompositionTarget;
struct IDCompositionVisual;

// The graphics objects that all windows share.
class TSharedGraphics {
public:
    struct TDevices;

    // Made on first use, and made again once the driver has been reset or replaced.
    std::shared_ptr<TDevices> Devices();

private:
    std::shared_ptr<TDevices> m_devices;
};

// A window can have only one at a time.
class TCompositionRenderer {
public:
    TCompositionRenderer(TSharedGraphics& graphics, HWND window, TSize size);
    TCompositionRenderer(const TCompositionRenderer&) = delete;
    ~TCompositionRenderer();

    // The picture has the renderer's size. Only the first frame waits for the compositor.
    void PresentAlpha(const TBitmap& picture);
    int64_t FramesPresented() const { return m_framesPresented; }

private:
    std::shared_ptr<TSharedGraphics::TDevices> m_devices;
    ComPtr<IDCompositionTarget> m_target;
    ComPtr<IDCompositionVisual> m_visual;
    ComPtr<IDCompositionSurface> m_surface;
    TSize m_size;
    int64_t m_framesPresented = 0;
};
