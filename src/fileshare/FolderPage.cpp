/*
 * Builds a folder's page by filling a template with named pieces of markup. The entries first
 * become sorted rows with their kinds; these rows give both the counts that choose between grid
 * and list and the markup of the listing. Each name is used in two forms, escaped for display and
 * percent-encoded for links, and the two must not be swapped.
 */
#include "fileshare/FolderPage.h"

#include "fileshare/BidiText.h"
#include "fileshare/FileKinds.h"
#include "fileshare/PageMarkup.h"
#include "platform/Percent.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Text.h"

// Made by the build from the files under web/.
std::string_view SharePageTemplate();
std::string_view SharePageIcons();
std::string_view SharePageStyle();
std::string_view SharePageScript();

namespace {

// A folder can have thousands of rows, so markup is appended piece by piece instead of being formatted.
template <class... TPieces>
void Append(std::string& html, const TPieces&... pieces)
{
    (html.append(pieces), ...);
}

// Escaped, and unable to reorder the text around it. Downloads are saved under it too, as the server names them.
std::string ShownName(std::string_view name)
{
    return HtmlEscape(ShowBidiControls(name));
}

// An entry with what is worked out once for it, so that sorting and counting need not derive it
// again. Entry is not owned: it points into the caller's span, which must outlive the row.
struct TRow {
    const TFolderEntry* Entry;
    TFileKind Kind;
    std::string SortKey;
};

// Its bytes compare as the user's language compares names, ignoring case.
std::string SortKeyOf(const TFolderEntry& entry)
{
    const auto name = Widen(entry.Name);
    // With LCMAP_SORTKEY the call writes bytes and takes the buffer's size in bytes, although the
    // parameter is typed as wchar_t. Hence the char buffer, its alignment and the cast.
    alignas(wchar_t) char key[16 * MAX_PATH];
    const int size = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, name.c_str(), -1,
                                   reinterpret_cast<wchar_t*>(key), sizeof key, nullptr, nullptr, 0);
    // The leading digit puts folders before files. When the call fails, size is 0 and only the
    // digit is left, so such an entry comes first in its group.
    return std::string{entry.IsFolder() ? '0' : '1'}.append(key, size);
}

std::vector<TRow> SortedRows(std::span<const TFolderEntry> entries)
{
    std::vector<TRow> rows;
    rows.reserve(entries.size());
    for (const auto& entry : entries)
        rows.push_back({&entry, ShareFileKind(entry.Name, entry.IsFolder()), SortKeyOf(entry)});
    // Names that differ only in case have equal keys; a stable sort keeps them in the order in
    // which they came.
    std::ranges::stable_sort(rows, {}, &TRow::SortKey);
    return rows;
}

// Returns nothing for a time that is unknown. The exception is caught for each entry, so that one
// odd file loses its own time and not the whole page.
std::optional<SYSTEMTIME> LocalWriteTime(const TFolderEntry& entry, const TIME_ZONE_INFORMATION* zone)
{
    using namespace std::chrono;
    try {
        // File systems that keep no time report their epoch.
        if (entry.Modified > sys_days{1899y / December / 30})
            return ToSystemTime(ToLocalTime(entry.Modified, zone));
    } catch (const ESystemError&) {
        // A time that Windows cannot convert is shown as unknown too.
    }
    return std::nullopt;
}

void AppendTime(std::string& html, const std::optional<SYSTEMTIME>& time)
{
    if (!time)
        return Append(html, R"(<time datetime="">—</time>)");
    const auto stamp = Format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", time->wYear, time->wMonth, time->wDay, time->wHour,
                              time->wMinute, time->wSecond);
    // Cutting at the last colon drops the seconds: a time of 09:07:30 is shown as 09:07, while the
    // attribute keeps the full stamp.
    auto shown = stamp.substr(0, stamp.rfind(':'));
    std::ranges::replace(shown, 'T', ' ');
    Append(html, R"(<time datetime=")", stamp, R"(">)", shown, "</time>");
}

// name is escaped; url is percent-encoded, which leaves nothing to escape.
void AppendIconAndName(std::string& html, const TRow& row, const std::string& name, const std::string& url)
{
    const auto kind = ShareKindName(row.Kind);
    const auto icon = ShareIconMarkup(kind);
    // Each branch below opens a different element for the name and leaves its closing tag here for
    // the shared ending.
    std::string_view endTag;
    Append(html, R"(<div class="file-main">)");
    if (row.Kind == TFileKind::Image) {
        // Used by both the thumbnail and the name, so that either button opens the same preview
        // with the same title.
        const auto preview = Format(R"(data-preview="{0}?preview=1" data-download="{0}" data-title="{1}")", url, name);
        Append(html, R"(<button class="thumbnail" )", preview, R"( aria-label="预览 )", name,
               R"("><img loading="lazy" decoding="async" src=")", url,
               R"(?preview=1" alt=""><span class="thumb-fallback">)", icon, "</span></button>",
               R"(<button class="file-name" )", preview, R"( title="预览 )", name, R"(">)");
        endTag = "</button>";
    } else {
        Append(html, R"(<span class="kind-icon kind-)", kind, R"(">)", icon, "</span>");
        // The whole row of a folder is already a link, and HTML does not allow a link inside a
        // link, so the name is a plain span.
        if (row.Kind == TFileKind::Folder) {
            Append(html, R"(<span class="file-name" title=")", name, R"(">)");
            endTag = "</span>";
        } else {
            Append(html, R"(<a class="file-name" href=")", url, R"(" title=")", name, R"(">)");
            endTag = "</a>";
        }
    }
    // The label can begin with the file's extension, which is text from the name, so it is escaped
    // as well.
    Append(html, "<b>", name, "</b><small>", HtmlEscape(ShareKindLabel(row.Kind, row.Entry->Name)), "</small>", endTag,
           "</div>");
}

void AppendRow(std::string& html, const TRow& row, const std::string& folderUrl, const TIME_ZONE_INFORMATION* zone)
{
    const auto& entry = *row.Entry;
    const bool isFolder = entry.IsFolder();
    const auto name = ShownName(entry.Name);
    // folderUrl ends with a slash, so the name follows directly. In "/docs/", a folder called old
    // becomes "/docs/old/" and a file called a.txt becomes "/docs/a.txt".
    const auto url = folderUrl + PercentEncodePath(entry.Name) + (isFolder ? "/" : "");
    if (isFolder)
        Append(html, R"(<a class="file-row folder-row" href=")", url, R"(" data-folder=")", url, R"(" data-name=")",
               name, R"(" data-kind="folder" aria-label="打开文件夹 )", name, R"(">)");
    else
        Append(html, R"(<article class="file-row" data-name=")", name, R"(" data-kind=")", ShareKindName(row.Kind),
               R"(">)");
    AppendIconAndName(html, row, name, url);
    Append(html, R"(<span class="file-size">)", isFolder ? "" : FormatShareSize(entry.Size), "</span>");
    AppendTime(html, LocalWriteTime(entry, zone));
    // Closes the element opened above for the same kind of entry: a link around a folder's row, an
    // article around a file's. A file's row cannot be one link, since it holds links or buttons of
    // its own.
    if (isFolder)
        Append(html, R"(<span class="folder-spacer" aria-hidden="true"></span></a>)");
    else
        Append(html, R"(<a class="download" href=")", url, R"(" download=")", name, R"(" aria-label="下载 )", name,
               R"(">)", ShareIconMarkup("download"), R"(<span class="button-label">下载</span></a></article>)");
}

std::string RowsMarkup(std::span<const TRow> rows, std::string_view folder)
{
    constexpr size_t UsualRowLength = 768;
    TIME_ZONE_INFORMATION zone;
    // Asked once for the whole folder, so that the rows share the same zone rules. When the call
    // fails, zone is not filled in, and null is passed instead.
    const bool zoneKnown = GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID;
    const auto folderUrl = folder.empty() ? "/" : Format("/{}/", PercentEncodePath(folder));
    std::string html;
    // Only an estimate to avoid repeated reallocation; longer rows simply make the string grow.
    html.reserve(rows.size() * UsualRowLength);
    for (const auto& row : rows)
        AppendRow(html, row, folderUrl, zoneKnown ? &zone : nullptr);
    return html;
}

std::string BreadcrumbsMarkup(std::string_view folder)
{
    auto html = Format(R"(<a href="/">{}共享根目录</a>)", ShareIconMarkup("folder"));
    if (folder.empty())
        return html;
    const auto names = Split(folder, '/');
    std::string url = "/";
    for (const auto& name : names) {
        // url grows by one name at each step, so each link leads to the folder that far down:
        // docs/old gives "/docs/", then "/docs/old/".
        Append(url, PercentEncodePath(name), "/");
        // The last name is the page itself and gets no link. It is recognised by address and not
        // by text, because a folder can hold another of the same name, as in a/a.
        Append(html, ShareIconMarkup("chevron"),
               &name == &names.back() ? Format(R"(<span aria-current="page">{}</span>)", ShownName(name))
                                      : Format(R"(<a href="{}">{}</a>)", url, ShownName(name)));
    }
    return html;
}

std::string UploadPanelMarkup(bool uploadAllowed, bool atRoot)
{
    // The pieces go in unescaped, so pass only fixed text and markup, never a file's name.
    const auto note = [](std::string_view icon, std::string_view text, std::string_view link = {}) {
        return Format(R"(<div class="read-note">{}<span class="read-note-label">{}</span>{}</div>)",
                      ShareIconMarkup(icon), text, link);
    };
    // Checked before the folder, so that a read-only share does not send its visitors to the root
    // for an upload form that is not there.
    if (!uploadAllowed)
        return note("lock", "当前共享仅允许浏览和下载文件。");
    if (!atRoot)
        return note("upload", "需要发送文件？", R"(<a href="/">返回共享根目录上传</a>)");
    // The limit of 100 MB is plain text here, not taken from a constant, so a change of the limit
    // has to be made here too.
    return Format(
        R"(<section class="upload" id="drop" data-upload-root="/" aria-busy="false" aria-label="上传文件">{0})"
        R"(<h2>把文件拖到这里，轻松发送</h2><p class="upload-text">支持选择多个文件，上传到当前共享文件夹</p>)"
        R"(<button class="primary" id="choose-files">{0}选择文件</button>)"
        R"(<input type="file" id="file-picker" multiple hidden>)"
        R"(<p class="upload-note">{1}单个文件不超过 100 MB · 同名文件不会覆盖</p>)"
        R"(<div id="upload-results" role="log" aria-label="上传结果" hidden></div>)"
        R"(<p id="upload-summary" role="status" hidden></p></section>)",
        ShareIconMarkup("upload"), ShareIconMarkup("lock"));
}

std::string UploadShortcutMarkup()
{
    return Format(R"(<button class="primary" id="upload-shortcut" title="上传文件" aria-label="上传文件">{})"
                  R"(<span class="upload-label">上传文件</span></button>)",
                  ShareIconMarkup("upload"));
}

std::string_view BooleanText(bool value)
{
    return value ? "true" : "false";
}

} // namespace

std::string BuildSharePage(std::string_view folder, std::string_view token, std::span<const TFolderEntry> entries,
                           bool uploadAllowed, bool chatEnabled)
{
    constexpr int FewestImagesForGrid = 4;
    const auto rows = SortedRows(entries);
    const auto folders = std::ranges::count(rows, TFileKind::Folder, &TRow::Kind);
    const auto images = std::ranges::count(rows, TFileKind::Image, &TRow::Kind);
    const auto files = std::ssize(rows) - folders;
    // A grid needs at least four images that make up at least half of the files; folders do not
    // count. Four images among eight files are enough, as 4 * 2 >= 8, but among nine they are not.
    const bool grid = images >= FewestImagesForGrid && images * 2 >= files;
    // The form and its shortcut appear only at the root, whereas the permission badge follows
    // uploadAllowed in each folder.
    const bool takesUploads = uploadAllowed && folder.empty();
    // Values are encoded here for the place they go to: names for HTML, the token for a JavaScript
    // string. CURRENT_PATH keeps direction controls as they are, so that it still names the real
    // folder, while SHOWN_PATH writes them out.
    return FillShareTemplate(
        SharePageTemplate(),
        {
            {"STYLE", SharePageStyle()},
            {"ICONS", SharePageIcons()},
            {"SCRIPT", SharePageScript()},
            {"ROOT_URL", "/"},
            {"CURRENT_PATH", '/' + HtmlEscape(folder)},
            {"SHOWN_PATH", '/' + ShownName(folder)},
            {"TITLE", folder.empty() ? "IM文件共享" : ShownName(FileNameOf(folder))},
            {"BREADCRUMBS", BreadcrumbsMarkup(folder)},
            {"ROWS", RowsMarkup(rows, folder)},
            {"SUMMARY", Format("{} 个文件", files) + (folders ? Format(" · {} 个文件夹", folders) : "")},
            {"DEFAULT_VIEW", grid ? "grid" : "list"},
            {"GRID_CLASS", grid ? "grid-mode" : ""},
            {"LIST_PRESSED", BooleanText(!grid)},
            {"GRID_PRESSED", BooleanText(grid)},
            {"UPLOAD_PANEL", UploadPanelMarkup(uploadAllowed, folder.empty())},
            {"UPLOAD_ACTION", takesUploads ? UploadShortcutMarkup() : ""},
            {"CSRF", JsStringEscape(token)},
            {"UPLOAD_ALLOWED", BooleanText(uploadAllowed)},
            {"CHAT_ENABLED", BooleanText(chatEnabled)},
            {"PERMISSION_CLASS", uploadAllowed ? "" : "readonly"},
            {"PERMISSION_ICON", uploadAllowed ? "i-upload" : "i-lock"},
            {"PERMISSION_TEXT", uploadAllowed ? "可接收文件" : "仅浏览与下载"},
            {"EMPTY_HINT",
             takesUploads ? "也可以把文件拖到下方，上传到这个文件夹。" : "文件添加到共享文件夹后，会出现在这里。"},
            {"EMPTY_HIDDEN", rows.empty() ? "" : "hidden"},
        });
}
