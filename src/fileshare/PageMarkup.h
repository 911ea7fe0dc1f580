// The pieces from which the share's page is put together.
#pragma once

#include <map>
#include <string>
#include <string_view>

std::string HtmlEscape(std::string_view text);
// For text inside a script's single quotes.
std::string JsStringEscape(std::string_view text);

// One of the symbols in web/icons.html.
std::string ShareIconMarkup(std::string_view name);

// Replaces each {{KEY}} by its value, or by nothing. Values are not searched in turn.
std::string FillShareTemplate(std::string_view text, const std::map<std::string_view, std::string_view>& values);
