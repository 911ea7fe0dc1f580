// The rows of the media list, each with a button that deletes its file.
#pragma once

#include "recorder/MediaColumns.h"
#include "uikit/V16Containers.h"

// Its events are about the selected row.
class TMediaListView : public TV16ListView {
public:
    explicit TMediaListView(TWinControl& parent);

    const std::vector<TRecordingEntry>& Rows() const { return m_rows; }
    // Selects the row with that path, or else the first.
    void SetRows(TMediaKind kind, std::vector<TRecordingEntry> rows, std::string_view selectPath);
    // Empty when nothing is selected.
    std::string SelectedPath() const { return PathAt(SelectedRow()); }
    // The path of the row after this one's, or before it for the last; empty when there is none.
    std::string NeighbourOf(std::string_view path) const;

    TRect DeleteButtonRect(int row) const { return DeleteButtonIn(RowRect(row)); }
    // The strip of column captions that stands above the list.
    void PaintHeader(TCanvas& canvas, const TRect& strip) const;

    TNotifyEvent OnOpen, OnDelete;

private:
    LRESULT WndProc(const TMessage& message) override;
    void KeyDown(TKeyEvent& event) override;
    void HoverChanged() override;

    std::string PathAt(int row) const;
    int IndexOf(std::string_view path) const;
    std::vector<TMediaColumn> Columns() const { return FitColumns(m_kind, ClientRect().Width(), Dpi()); }
    TRect DeleteButtonIn(const TRect& rowRect) const;
    // Its row; -1 for none.
    int DeleteButtonAt(TPoint point) const;

    void PressDeleteButton(int row);
    void ReleaseDeleteButton(TPoint point);
    void SetHotDeleteRow(int row);
    void RequestMenu(TPoint screenPoint);
    void DrawRow(TCanvas& canvas, int row, const TRect& rect, bool selected) const;

    TMediaKind m_kind = TMediaKind::Picture;
    std::vector<TRecordingEntry> m_rows;
    std::string m_pendingDeletePath; // A path, because the rows may change while the button is held.
    int m_hotDeleteRow = -1;
    std::chrono::milliseconds m_suppressOpenUntil{};
};
