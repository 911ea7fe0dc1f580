#include "fileshare/PageMarkup.h"

#include <span>
#include <vector>

namespace {

struct TEscape {
    char Character;
    std::string_view Replacement;
};

std::string Escape(std::string_view text, std::span<const TEscape> escapes)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (const auto escape = std::ranges::find(escapes, c, &TEscape::Character); escape != escapes.end())
            escaped += escape->Replacement;
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

std::string HtmlEscape(std::string_view text)
{
    static constexpr TEscape Escapes[] = {
        {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
    return Escape(text, Escapes);
}

std::string JsStringEscape(std::string_view text)
{
    static constexpr TEscape Escapes[] = {{'\0', R"(\x00)"}, {'\n', R"(\n)"},  {'\r', R"(\r)"}, {'\'', R"(\x27)"},
                                          {'<', R"(\x3c)"},  {'>', R"(\x3e)"}, {'\\', R"(\\)"}};
    return Escape(text, Escapes);
}

std::string ShareIconMarkup(std::string_view name)
{
    return std::string{R"(<svg class="icon" aria-hidden="true"><use href="#i-)"}.append(name).append(R"("/></svg>)");
}

std::string FillShareTemplate(std::string_view text, const std::map<std::string_view, std::string_view>& values)
{
    constexpr std::string_view Open = "{{", Close = "}}";
    size_t usualSize = text.size();
    for (const auto& [key, value] : values)
        usualSize += value.size();
    std::string filled;
    filled.reserve(usualSize);
    for (;;) {
        const size_t open = text.find(Open);
        const size_t close = text.find(Close, open);
        if (close == text.npos)
            break;
        filled += text.substr(0, open);
        const size_t key = open + Open.size();
        if (const auto value = values.find(text.substr(key, close - key)); value != values.end())
            filled += value->second;
        text.remove_prefix(close + Close.size());
    }
    filled += text;
    return filled;
}
