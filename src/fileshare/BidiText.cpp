/*
 * Walks the text from the front, comparing each position with the UTF-8 form of each direction
 * control. One function stops at the first match; the other copies the text and writes each match
 * out as its code point.
 */
#include "fileshare/BidiText.h"

#include "platform/Format.h"

#include <algorithm>
#include <array>

namespace {

struct TBidiControl {
    std::string_view Utf8;
    int CodePoint;
};

// The whole of Unicode's property Bidi_Control.
constexpr std::array BidiControls{
    TBidiControl{"\u061C", 0x061C}, TBidiControl{"\u200E", 0x200E}, TBidiControl{"\u200F", 0x200F},
    TBidiControl{"\u202A", 0x202A}, TBidiControl{"\u202B", 0x202B}, TBidiControl{"\u202C", 0x202C},
    TBidiControl{"\u202D", 0x202D}, TBidiControl{"\u202E", 0x202E}, TBidiControl{"\u2066", 0x2066},
    TBidiControl{"\u2067", 0x2067}, TBidiControl{"\u2068", 0x2068}, TBidiControl{"\u2069", 0x2069},
};

const TBidiControl* BidiControlAt(std::string_view text)
{
    // No match can begin inside another character, because each entry starts with a UTF-8 lead
    // byte, which never occurs as a continuation byte.
    const auto found =
        std::ranges::find_if(BidiControls, [text](const auto& control) { return text.starts_with(control.Utf8); });
    return found == BidiControls.end() ? nullptr : &*found;
}

} // namespace

bool HasBidiControl(std::string_view text)
{
    for (; !text.empty(); text.remove_prefix(1)) {
        if (BidiControlAt(text))
            return true;
    }
    return false;
}

std::string ShowBidiControls(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        if (const auto* control = BidiControlAt(text)) {
            shown += Format("[U+{:04X}]", control->CodePoint);
            // Skips the whole sequence of two or three bytes, so that its tail is not copied as
            // text.
            text.remove_prefix(control->Utf8.size());
        } else {
            shown += text.front();
            text.remove_prefix(1);
        }
    }
    return shown;
}
