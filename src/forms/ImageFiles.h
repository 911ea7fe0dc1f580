// Reading and writing pictures through WIC. The calling thread must have started COM.
#pragma once

#include "platform/Bitmap.h"

#include <string>

// PNG, JPEG, BMP and whatever else Windows decodes; the pixels' alpha is straight, not premultiplied.
// Throws "Invalid image size" for a side longer than the limit, before the pixels are decoded.
constexpr int LongestImageSide = 32768;
TBitmap DecodeImage(std::string_view bytes, int longestSide = LongestImageSide);
TBitmap LoadImageFile(std::string_view path, int longestSide = LongestImageSide);

enum class TPngAlpha { Ignored, Straight };

std::string EncodePng(const TBitmap& bitmap, TPngAlpha alpha = TPngAlpha::Ignored);
// Opaque. Overwrites the file.
void SaveBitmapAsPng(const TBitmap& bitmap, std::string_view path);

void Premultiply(TBitmap& bitmap);
