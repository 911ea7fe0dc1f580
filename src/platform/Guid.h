// Random identifiers. Each throws "无法生成访问令牌" when Windows cannot make a GUID.
#pragma once

#include <string>

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
std::string NewGuidText();
// 32 hexadecimal digits, in upper and in lower case.
std::string NewHexToken();
std::string NewAccessToken();

// "<prefix>yyyymmdd-hhnnss-XXXXXX<extension>", so that two files of one second differ.
std::string NewMediaFileName(std::string_view prefix, std::string_view extension);
// Whether NewMediaFileName could have given the name, letter case and all.
bool IsMediaFileName(std::string_view name, std::string_view prefix, std::string_view extension);
