/*
 * Sorts files into kinds by extension alone, without reading their content, and turns kinds and
 * byte counts into text for the page. Images are recognised by the MIME table, other files by the
 * lists in Kinds. The index in Kinds is the numeric value of TFileKind, so a change to one order
 * has to be made in the other.
 */
#include "fileshare/FileKinds.h"

#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

// Extensions has a bar on both sides of each lower-case entry, so a search for "|.gz|" matches
// only a whole extension.
struct TKindInfo {
    std::string_view Name, Label, Extensions;
};

// In the order of TFileKind.
constexpr std::array Kinds{
    TKindInfo{"folder", "文件夹"},
    TKindInfo{"image", "图片"},
    TKindInfo{"video", "视频", "|.mp4|.mkv|.avi|.mov|.wmv|.webm|.m4v|.flv|"},
    TKindInfo{"audio", "音频", "|.mp3|.wav|.flac|.aac|.ogg|.m4a|.wma|.opus|"},
    TKindInfo{"pdf", "PDF 文档", "|.pdf|"},
    TKindInfo{"sheet", "表格", "|.xls|.xlsx|.csv|.ods|.numbers|"},
    TKindInfo{"archive", "压缩文件", "|.zip|.7z|.rar|.tar|.gz|.bz2|.xz|.zst|"},
    TKindInfo{"doc", "文档", "|.doc|.docx|.txt|.md|.rtf|.odt|.ppt|.pptx|.log|"},
    TKindInfo{"file", "文件"},
};

constexpr std::pair<std::string_view, std::string_view> ImageTypes[] = {
    {".jpg", "image/jpeg"},  {".jpeg", "image/jpeg"},  {".jpe", "image/jpeg"}, {".jfif", "image/jpeg"},
    {".png", "image/png"},   {".gif", "image/gif"},    {".bmp", "image/bmp"},  {".webp", "image/webp"},
    {".avif", "image/avif"}, {".ico", "image/x-icon"},
};

std::string_view FirstCharacters(std::string_view text, int count)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted. With a count of 2,
    // "abc" is cut before the c; shorter text is returned whole.
    const auto end = std::ranges::find_if(text, [&count](char c) { return (c & 0xC0) != 0x80 && count-- == 0; });
    return {text.begin(), end};
}

} // namespace

std::string_view ShareImageMimeType(std::string_view path)
{
    const auto extension = AsciiLower(ExtensionOf(path));
    for (const auto& [known, type] : ImageTypes) {
        if (known == extension)
            return type;
    }
    return {};
}

TFileKind ShareFileKind(std::string_view name, bool isFolder)
{
    if (isFolder)
        return TFileKind::Folder;
    if (!ShareImageMimeType(name).empty())
        return TFileKind::Image;
    // An empty extension gives "||", which no list contains, so the file falls through to File.
    const auto key = '|' + AsciiLower(ExtensionOf(name)) + '|';
    const auto kind = std::ranges::find_if(Kinds, [&](auto& info) { return info.Extensions.find(key) != key.npos; });
    return kind == Kinds.end() ? TFileKind::File : static_cast<TFileKind>(kind - Kinds.begin());
}

std::string_view ShareKindName(TFileKind kind)
{
    return Kinds[static_cast<size_t>(kind)].Name;
}

std::string ShareKindLabel(TFileKind kind, std::string_view name)
{
    constexpr int LongestExtension = 20;
    const auto label = Kinds[static_cast<size_t>(kind)].Label;
    const auto extension = ExtensionOf(name);
    if (kind == TFileKind::Folder || kind == TFileKind::Pdf || extension.size() <= 1)
        return std::string{label};
    return AsciiUpper(FirstCharacters(extension.substr(1), LongestExtension)).append(" · ").append(label);
}

std::string FormatShareSize(uint64_t bytes)
{
    constexpr std::array Units{"B", "KB", "MB", "GB", "TB"};
    constexpr double Step = 1024;
    auto value = static_cast<double>(bytes);
    size_t unit = 0;
    for (; value >= Step && unit + 1 < Units.size(); ++unit)
        value /= Step;
    // Rounding to tenths comes before the split, so that a carry reaches the whole number. 1536
    // bytes are 1.5 KB: 15 splits into 1 and 5.
    const auto [whole, tenth] = std::div(Round(value * 10), 10);
    return tenth == 0 ? Format("{} {}", whole, Units[unit]) : Format("{}.{} {}", whole, tenth, Units[unit]);
}
