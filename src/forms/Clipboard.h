// Text and pictures on the clipboard. Each throws when another program keeps it open.
#pragma once

#include "platform/Bitmap.h"

#include <optional>
#include <string_view>

void SetClipboardText(std::string_view text);
void SetClipboardBitmap(const TBitmap& bitmap);
// Nothing when the clipboard holds no picture.
std::optional<TBitmap> ClipboardBitmap();
