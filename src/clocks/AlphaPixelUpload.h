// Copies premultiplied pixels into a DXGI surface through Direct2D.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Com.h"

struct ID2D1Factory;
struct IDXGISurface;

class TAlphaPixelUpload {
public:
    TAlphaPixelUpload();
    ~TAlphaPixelUpload();

    // Replaces the surface's pixels at the offset, and touches no others.
    void DrawAlphaToSurface(IDXGISurface& surface, const TBitmap& picture, TPoint offset) const;

private:
    ComPtr<ID2D1Factory> m_factory;
};
