// The window that reads the QR codes of a screenshot, on a thread of its own, and offers to copy or open their texts.
#pragma once

#include "forms/Form.h"

// The window goes when it is closed, or with its owner, which may be null. Throws for an empty or oversized picture.
TForm& ShowQRCodeResult(TForm* owner, const TBitmap& bitmap);
