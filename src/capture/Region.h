// A GDI region: the shape of a window, or the part of one that must be painted again.
#pragma once

#include "platform/Errors.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"

class TRegion {
public:
    // A rectangle converts to the region that it covers.
    TRegion(const TRect& rect = {})
        : m_handle(CheckWin32(rect.IsEmpty() ? CreateRectRgn(0, 0, 0, 0)
                                             : CreateRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom)))
    {}

    HRGN Handle() const { return m_handle.get(); }
    void Add(const TRegion& other) { Combine(other, RGN_OR); }
    void Subtract(const TRegion& other) { Combine(other, RGN_DIFF); }
    // Leaves what lies in exactly one of the two.
    void Toggle(const TRegion& other) { Combine(other, RGN_XOR); }

    void Invalidate(HWND window) const { InvalidateRgn(window, Handle(), FALSE); }
    // Makes it the window's shape, without painting anything.
    void GiveTo(HWND window) &&
    {
        CheckWin32(SetWindowRgn(window, Handle(), FALSE));
        m_handle.release();
    }

private:
    void Combine(const TRegion& other, int mode) { CombineRgn(Handle(), Handle(), other.Handle(), mode); }

    TUniqueGdi<HRGN> m_handle;
};
