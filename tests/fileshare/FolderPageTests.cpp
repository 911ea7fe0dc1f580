/*
 * Checks what a visitor to a shared folder is shown: the HTML page, the labels for size and kind,
 * and the QR code of an address. PageOf turns plain names into folder entries and builds the page,
 * and the tests search its text with Holds. The entries are made in memory, so no such files need
 * exist.
 */
#include "TestSupport.h"

#include "fileshare/FileKinds.h"
#include "fileshare/FolderPage.h"
#include "fileshare/PageMarkup.h"
#include "fileshare/ShareQR.h"

namespace {

bool Holds(const std::string& text, std::string_view part)
{
    return text.find(part) != text.npos;
}

// A name that ends in "/" is a folder.
std::string PageOf(const std::vector<std::string>& names, std::string_view folder = "", bool upload = false)
{
    std::vector<TFolderEntry> entries;
    for (const auto& name : names)
        entries.push_back({name.substr(0, name.find('/')), name.ends_with('/') ? FILE_ATTRIBUTE_DIRECTORY : 0u});
    const auto page = BuildSharePage(folder, "token", entries, upload, true);
    // Scripts may hold the same words as the markup, so they are cut off before a search. Without
    // a script, npos keeps the whole page.
    return page.substr(0, page.find("<script"));
}

} // namespace

TEST_CASE("files are described by size and kind")
{
    // 1536 / 1024 is 1.5, while whole values show no decimals. TB is the largest unit, so 2^51
    // bytes are 2^51 / 2^40 = 2048 TB.
    const std::pair<uint64_t, std::string> sizes[] = {{0, "0 B"},       {1023, "1023 B"},     {1024, "1 KB"},
                                                      {1536, "1.5 KB"}, {5ull << 30, "5 GB"}, {1ull << 51, "2048 TB"}};
    for (const auto& [bytes, text] : sizes)
        CHECK(FormatShareSize(bytes) == text);

    // The last extension decides, so a.tar.gz is GZ. The long one has 21 characters and is cut to
    // 20, counted in characters and not in bytes.
    const std::pair<std::string, std::string> labels[] = {
        {"README", "文件"},
        {"report.PDF", "PDF 文档"},
        {"song.mp3", "MP3 · 音频"},
        {"a.tar.gz", "GZ · 压缩文件"},
        {"a.JFIF", "JFIF · 图片"},
        {"a.svg", "SVG · 文件"},
        {"a.mp", "MP · 文件"},
        {"a.一二三四五六七八九十一二三四五六七八九十多", "一二三四五六七八九十一二三四五六七八九十 · 文件"},
    };
    for (const auto& [name, label] : labels)
        CHECK(ShareKindLabel(ShareFileKind(name, false), name) == label);
}

TEST_CASE("a folder's page lists folders first, escapes names, and links from the root")
{
    const auto page = PageOf({"b.txt", "z.png/", "C.txt", R"(a&<'">{{CSRF}} 名.txt)"}, "docs & more/<2024>");
    size_t previous = 0;
    // The order ignores case: by character codes "C.txt" would come before "b.txt". The {{CSRF}}
    // in the name must come through as text, not be replaced by the token.
    for (const auto* name : {"z.png", "a&amp;&lt;&#39;&quot;&gt;{{CSRF}} 名.txt", "b.txt", "C.txt"}) {
        const size_t at = page.find(Format(R"(data-name="{}")", name));
        REQUIRE(at != page.npos);
        CHECK(std::exchange(previous, at) < at);
    }
    CHECK_FALSE(Holds(page, "a&<"));
    CHECK_FALSE(Holds(page, "<2024>"));
    CHECK(Holds(page, R"(href="/docs%20%26%20more/%3C2024%3E/a%26%3C%27%22%3E%7B%7BCSRF%7D%7D%20%E5%90%8D.txt")"));
    CHECK(Holds(page, R"(data-folder="/docs%20%26%20more/%3C2024%3E/z.png/")"));
    CHECK(Holds(page, R"(<a href="/docs%20%26%20more/">docs &amp; more</a>)"));
    CHECK(Holds(page, "<title>&lt;2024&gt; · Sorvique"));
    CHECK(Holds(page, "3 个文件 · 1 个文件夹"));
}

TEST_CASE("a name that would reorder itself is shown in the order in which it is stored")
{
    // Right-to-left override, and an isolate left open, in a folder named with an embedding.
    const auto page = PageOf({"\u202Egnp.exe", "a\u2067b.png", "\u200Fsub/"}, "x\u202Bdocs");
    // Only what the browser asks for holds them as they are; a download is saved under the name that is shown.
    const auto count = [&page](std::string_view part) {
        size_t found = 0;
        for (size_t at = page.find(part); at != page.npos; at = page.find(part, at + 1))
            ++found;
        return found;
    };
    for (const auto* control : {"\u202E", "\u2067", "\u200F"}) {
        CAPTURE(control);
        CHECK(count(control) == 0);
    }
    // Each such attribute holds a raw U+202B, so equal counts mean that none stands anywhere else
    // in the page.
    CHECK(count("\u202B") == count("data-current-path=\"/x\u202B"));
    CHECK(Holds(page, R"(data-name="[U+202E]gnp.exe")"));
    CHECK(Holds(page, "<b>[U+202E]gnp.exe</b>"));
    CHECK(Holds(page, R"(data-title="a[U+2067]b.png")"));
    CHECK(Holds(page, R"(aria-label="打开文件夹 [U+200F]sub")"));
    CHECK(Holds(page, R"(<span aria-current="page">x[U+202B]docs</span>)"));
    CHECK(Holds(page, "<title>x[U+202B]docs · Sorvique"));
    // The links still lead to the file as it is named.
    CHECK(Holds(page, R"(href="/x%E2%80%ABdocs/%E2%80%AEgnp.exe")"));
    CHECK(Holds(page, R"(download="[U+202E]gnp.exe")"));
    CHECK(Holds(page, R"(download="a[U+2067]b.png")"));
}

TEST_CASE("the page opens as a grid when at least four images make half of its files")
{
    const auto isGrid = [](const std::vector<std::string>& names) {
        return Holds(PageOf(names), R"(data-view="grid")");
    };
    // Folders do not count: here 4 images of 8 files are half, then 4 of 9 are not, and in the
    // last case 4.png is a folder, which leaves three images.
    CHECK(isGrid({"1.png", "2.png", "3.png", "4.png", "a", "b", "c", "d", "folder/"}));
    CHECK_FALSE(isGrid({"1.png", "2.png", "3.png", "4.png", "a", "b", "c", "d", "e"}));
    CHECK_FALSE(isGrid({"1.png", "2.png", "3.png", "4.png/"}));
}

TEST_CASE("only the root of a share that takes uploads offers them")
{
    CHECK(Holds(PageOf({}, "", true), R"(id="drop")"));
    CHECK(Holds(PageOf({}, "", true), "也可以把文件拖到下方"));
    CHECK(Holds(PageOf({}, "sub", true), "返回共享根目录上传"));
    for (const auto& page : {PageOf({}, "sub", true), PageOf({}, "", false)}) {
        CHECK_FALSE(Holds(page, R"(id="drop")"));
        CHECK_FALSE(Holds(page, R"(id="upload-shortcut")"));
    }
}

TEST_CASE("a time that the file system did not keep, or that Windows cannot convert, shows as a dash")
{
    for (const FILETIME time : {FILETIME{}, FILETIME{MAXDWORD, MAXDWORD}}) {
        const TFolderEntry entry{.Name = "a", .Modified = FromFileTime(time)};
        CHECK(Holds(BuildSharePage("", "", {&entry, 1}, false, false), R"(<time datetime="">—</time>)"));
    }
}

TEST_CASE("a template drops unknown keys and keeps an unfinished one")
{
    // The value "{{A}}" is put in without being expanded again, and {{B}} vanishes. A closing or
    // opening pair without its partner is copied as it stands.
    CHECK(FillShareTemplate("}}a{{A}}{{B}}b{{A", {{"A", "{{A}}"}}) == "}}a{{A}}b{{A");
}

TEST_CASE("a QR code is painted centred, in whole pixels, inside its quiet zone")
{
    const auto qr = MakeShareQR("http://127.0.0.1:8080/");
    REQUIRE(qr.Size == 25);
    TBitmap picture{100, 300};
    {
        TCanvas canvas{picture};
        PaintShareQR(canvas, picture.Bounds(), qr);
    }
    // 25 modules and a quiet zone of 4 on each side make 33, and 100 / 33 gives 3 whole pixels
    // each. The code is then 75 wide, at (100 - 75) / 2 = 12 and (300 - 75) / 2 = 112. The corner
    // patterns reach its edges, so the box around the dark pixels is the code itself.
    TRect dark;
    for (int i = 0; i < 100 * 300; ++i) {
        if (ColorAt(picture, i % 100, i / 100) != White)
            dark = dark.Union(Box(i % 100, i / 100, 1, 1));
    }
    CHECK(dark == Box(12, 112, 75, 75));

    // 2048 bytes is the limit. Below, the explicit length 3 keeps the NUL in the string.
    CHECK(MakeShareQR(std::string(2048, 'a')).Size > 0);
    for (const auto& text : {std::string{}, std::string(2049, 'a'), std::string{"a\0b", 3}})
        CHECK_THROWS_WITH(MakeShareQR(text), "地址过长或无效，请复制链接打开。");
}
