/*
 * Turns an address into a square of dark and light modules, then draws that as SVG or on a canvas.
 * Both drawings go through ForEachDarkModule, which adds the quiet zone's offset, so each must
 * size its area as Size plus two quiet zones.
 */
#include "fileshare/ShareQR.h"

#include "platform/Errors.h"
#include "platform/Format.h"

#include <qrcodegen.hpp>

namespace {

// The light margin, in modules, that the QR standard asks for on every side.
constexpr int QuietZone = 4;

// The positions count from the quiet zone's corner.
void ForEachDarkModule(const TShareQR& qr, const std::function<void(int x, int y)>& visit)
{
    for (int i = 0; i < qr.Size * qr.Size; ++i) {
        if (qr.Modules[i])
            visit(i % qr.Size + QuietZone, i / qr.Size + QuietZone);
    }
}

qrcodegen::QrCode Encode(const std::string& text)
{
    try {
        return qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    } catch (const std::logic_error&) {
        // The library throws a logic_error when the text does not fit.
        throw EUserError("无法生成访问二维码。");
    }
}

} // namespace

TShareQR MakeShareQR(const std::string& text)
{
    constexpr size_t LongestText = 2048;
    // Encode passes a C string, which a NUL would cut short unnoticed.
    if (text.empty() || text.size() > LongestText || text.find('\0') != text.npos)
        throw EUserError("地址过长或无效，请复制链接打开。");
    const auto code = Encode(text);
    TShareQR qr{code.getSize()};
    for (int i = 0; i < qr.Size * qr.Size; ++i)
        qr.Modules.push_back(code.getModule(i % qr.Size, i / qr.Size));
    return qr;
}

std::string ShareQRSvg(const std::string& text)
{
    const auto qr = MakeShareQR(text);
    std::string path;
    ForEachDarkModule(qr, [&](int x, int y) { path += Format("M{} {}h1v1h-1z", x, y); });
    return Format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {0}" shape-rendering="crispEdges">)"
                  R"(<rect width="100%" height="100%" fill="white"/><path d="{1}" fill="black"/></svg>)",
                  qr.Size + 2 * QuietZone, path);
}

void PaintShareQR(TCanvas& canvas, const TRect& box, const TShareQR& qr, int smallestCell)
{
    canvas.FillRect(box, White);
    const int cells = qr.Size + 2 * QuietZone;
    // Rounded down to whole pixels: 29 modules make 37 cells, so a box of 154 gives cells of 4 and
    // a code of 148, centred.
    const int cell = std::max(smallestCell, std::min(box.Width(), box.Height()) / cells);
    const TRect code = CenteredIn(box, {cell * cells, cell * cells});
    ForEachDarkModule(
        qr, [&](int x, int y) { canvas.FillRect(Box(code.Left + cell * x, code.Top + cell * y, cell, cell), Black); });
}
