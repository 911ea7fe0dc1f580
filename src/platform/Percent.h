// The percent-encoding of URLs.
#pragma once

#include <string>
#include <string_view>

// Only the first leaves "/" as it is.
std::string PercentEncodePath(std::string_view text);
std::string PercentEncodeName(std::string_view text);
// Throws "Bad URL" for a broken escape. A "+" stays.
std::string PercentDecode(std::string_view text);
