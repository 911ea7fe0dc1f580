/*
 * Copies a bitmap from memory into a Direct2D bitmap and draws that onto a DXGI surface, pixel for
 * pixel. The factory lives as long as the object; the render target and the bitmap are made anew
 * for one call. A failed step becomes an exception that names it.
 */
#include "clocks/AlphaPixelUpload.h"

#include "platform/Format.h"

#include <d2d1.h>

namespace {

void CheckStep(HRESULT result, std::string_view step)
{
    if (FAILED(result))
        throw EUserError(Format("{} (0x{:08X})", step, static_cast<uint32_t>(result)));
}

} // namespace

TAlphaPixelUpload::TAlphaPixelUpload()
{
    CheckStep(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, m_factory.GetAddressOf()),
              "Create alpha drawing factory");
}

// Defined here because ComPtr needs the complete ID2D1Factory to release it, and the header only
// declares that type.
TAlphaPixelUpload::~TAlphaPixelUpload() = default;

void TAlphaPixelUpload::DrawAlphaToSurface(IDXGISurface& surface, const TBitmap& picture, TPoint offset) const
{
    constexpr D2D1_PIXEL_FORMAT PixelFormat{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED};
    // At 96 dpi a unit of Direct2D is a pixel.
    const D2D1_RENDER_TARGET_PROPERTIES properties{.pixelFormat = PixelFormat, .dpiX = DesignDpi, .dpiY = DesignDpi};
    ComPtr<ID2D1RenderTarget> target;
    CheckStep(m_factory->CreateDxgiSurfaceRenderTarget(&surface, properties, &target), "Create alpha surface target");

    ComPtr<ID2D1Bitmap> bitmap;
    CheckStep(target->CreateBitmap(D2D1::SizeU(picture.Width(), picture.Height()), picture.Pixels().data(),
                                   picture.Width() * sizeof(TPixel), {PixelFormat, DesignDpi, DesignDpi}, &bitmap),
              "Upload alpha bitmap");

    const TRect area = Box(offset, picture.Size());
    const D2D1_RECT_F destination = D2D1::RectF(area.Left, area.Top, area.Right, area.Bottom);
    target->BeginDraw();
    // Clear obeys the clip, so it empties just this rectangle. Without it, translucent pixels
    // would blend with the old ones.
    target->PushAxisAlignedClip(destination, D2D1_ANTIALIAS_MODE_ALIASED);
    target->Clear(D2D1_COLOR_F{});
    target->DrawBitmap(bitmap.Get(), destination, 1, D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR);
    target->PopAxisAlignedClip();
    // The drawing calls return nothing; their errors surface here.
    CheckStep(target->EndDraw(), "Commit alpha pixels");
}
