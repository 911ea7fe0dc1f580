// The QR code of a share address: its modules, as SVG, and painted.
#pragma once

#include "forms/Canvas.h"

#include <vector>

struct TShareQR {
    int Size = 0;              // Modules a side; 0 when empty.
    std::vector<bool> Modules; // Row by row; true is dark.
};

// These throw a message for the user.
TShareQR MakeShareQR(const std::string& text);
std::string ShareQRSvg(const std::string& text);

// Centred on white, with its quiet zone, in whole pixels a module. Where that would be none, smallestCell counts.
void PaintShareQR(TCanvas& canvas, const TRect& box, const TShareQR& qr, int smallestCell = 0);
