/*
 * Starts GDI+ through a static session object, made on the first call and shut down at process
 * exit, and strokes paths for callers that have started it first.
 */
#include "capture/GdiPlus.h"

namespace {

class TGdiPlusSession {
public:
    TGdiPlusSession()
    {
        const Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok)
            m_token = 0;
    }
    TGdiPlusSession(const TGdiPlusSession&) = delete;
    ~TGdiPlusSession()
    {
        // The token is 0 after a failed start, and then there is nothing to shut down.
        if (m_token)
            Gdiplus::GdiplusShutdown(m_token);
    }

private:
    ULONG_PTR m_token = 0;
};

} // namespace

void StartGdiPlus()
{
    static const TGdiPlusSession session;
}

void StrokeSmoothPath(Gdiplus::Graphics& graphics, const Gdiplus::GraphicsPath& path, TColor color, float width)
{
    Gdiplus::Pen pen{OpaqueColor(color), width};
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.DrawPath(&pen, &path);
}
