// What a QR code's bytes say, and whether that is a web link.
#pragma once

#include <quirc.h>

#include <string>
#include <string_view>

// In the character set that the code names, else the first of UTF-8, GB18030 and Latin-1 that fits. What is not
// readable text comes as "HEX: " and its bytes.
std::string QRPayloadToText(const quirc_data& data);

// The trimmed text when it is a plain http or https address; otherwise empty.
std::string LinkFromText(std::string_view text);
