// The dialog that shows the share's address as a large QR code.
#pragma once

#include "forms/Form.h"

// Modal. Without an owner it is centred on the screen.
void ShowShareQRDialog(TForm* owner, const std::string& url);
