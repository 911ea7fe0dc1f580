// Pictures of QR codes; CMakeLists.txt says what they hold.
#pragma once

#include "TestSupport.h"
#include "forms/ImageFiles.h"

std::string_view LinkCode(), ChineseCode(), KanjiCode(), BinaryCode(), BlankCode();

constexpr auto LinkText = "https://example.com/a?b=1";
constexpr auto ChineseText = "下班倒计时\n第二行";
