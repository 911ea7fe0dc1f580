#include "recorder/MediaColumns.h"

#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/Paths.h"

namespace {

// With design widths.
constexpr TMediaColumn FixedColumns[] = {
    {TMediaField::Time, "保存时间", 118},   {TMediaField::Duration, "时长", 59}, {TMediaField::FileSize, "大小", 78},
    {TMediaField::PictureSize, "画面", 85}, {TMediaField::Action, "操作", 64},
};
constexpr int NarrowestName = 100;
constexpr double BytesPerMegabyte = 1 << 20;
constexpr auto Unknown = "—";

int TotalWidth(const std::vector<TMediaColumn>& columns)
{
    int total = 0;
    for (const auto& column : columns)
        total += column.Width;
    return total;
}

} // namespace

std::vector<TMediaColumn> FitColumns(TMediaKind kind, int listWidth, int dpi)
{
    std::vector<TMediaColumn> columns;
    for (const auto& column : FixedColumns) {
        if (column.Field != TMediaField::Duration || kind == TMediaKind::Video)
            columns.push_back({column.Field, column.Caption, ScaleForDpi(column.Width, dpi)});
    }
    const int available = std::max(1, listWidth - 1);
    const int room = std::max(0, available - ScaleForDpi(NarrowestName, dpi));
    if (const int wanted = TotalWidth(columns); wanted > room) {
        for (auto& column : columns)
            column.Width = room * column.Width / wanted;
    }
    columns.insert(columns.begin(), {TMediaField::Name, "文件名", available - TotalWidth(columns)});
    for (size_t index = 1; index < columns.size(); ++index)
        columns[index].Left = columns[index - 1].Left + columns[index - 1].Width;
    return columns;
}

std::string MediaCellText(const TRecordingEntry& entry, TMediaField field)
{
    switch (field) {
    case TMediaField::Name:
        return FileNameOf(entry.Path);
    case TMediaField::Time: {
        const SYSTEMTIME time = ToSystemTime(ToLocalTime(entry.FileTime));
        return Format("{:02}-{:02} {:02}:{:02}", time.wMonth, time.wDay, time.wHour, time.wMinute);
    }
    case TMediaField::Duration: {
        const int64_t seconds = entry.DurationMs / 1000;
        return entry.DurationMs > 0 ? Format("{:02}:{:02}", seconds / 60, seconds % 60) : Unknown;
    }
    case TMediaField::FileSize:
        return Format("{:.1f} MB", entry.Size / BytesPerMegabyte);
    case TMediaField::PictureSize:
        return entry.Width > 0 ? Format("{} × {}", entry.Width, entry.Height) : Unknown;
    case TMediaField::Action:
        break;
    }
    return {};
}
