#include "clocks/CardImage.h"

#include "forms/ImageFiles.h"

std::string_view CardImageBytes(); // Made by the build from CardImage.png.

const TBitmap& CardImage()
{
    static const TBitmap image = DecodeImage(CardImageBytes());
    return image;
}
