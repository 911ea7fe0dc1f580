// Native lists. OnChange reports what the user did; selecting from code does not fire it.
#pragma once

#include "forms/WinControl.h"

// What a list box and a combo box share: texts, one of which may be selected.
class TItemList : public TWinControl {
public:
    const std::vector<std::string>& Items() const { return m_items; }
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    // Leaves nothing selected.
    void SetItems(std::vector<std::string> items);
    // Gives its index.
    int AddItem(const std::string& text);
    // -1 when there is none.
    int IndexOf(std::string_view text) const;

    int ItemIndex() const { return static_cast<int>(Send(m_messages.GetSelection)); }
    void SetItemIndex(int index) { Send(m_messages.SetSelection, index); }
    // Selects the item with this text, which is appended when it is missing.
    void SelectOrAdd(const std::string& text);
    // The selected item's; empty when there is none.
    std::string Text() const override;

    TNotifyEvent OnChange;

protected:
    struct TMessages {
        UINT Clear, Add, GetSelection, SetSelection;
    };

    TItemList(TWinControl& parent, const TWindowParams& params, TMessages messages);

private:
    TMessages m_messages;
    std::vector<std::string> m_items;
};

class TListBox : public TItemList {
public:
    using TDrawItem = std::function<void(TCanvas& canvas, int index, const TRect& rect, bool selected)>;

    // With drawItem the list has no border and its items have heights of their own.
    explicit TListBox(TWinControl& parent, TDrawItem drawItem = {});

    void SetItemHeight(int index, int pixels) { Send(LB_SETITEMHEIGHT, index, pixels); }

private:
    void Command(UINT code) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

    TDrawItem m_drawItem;
};

// A drop-down list. Its bounds are those of the closed box.
class TComboBox : public TItemList {
public:
    explicit TComboBox(TWinControl& parent, DWORD style = 0);

    bool DroppedDown() const { return Send(CB_GETDROPPEDSTATE); }
    // How many items the open list shows.
    void SetDropDownCount(int count);

    TNotifyEvent OnDropDown, OnCloseUp;

protected:
    void Command(UINT code) override;
    bool WantsKey(int key) const override;
};

// Rows that the owner keeps and draws, with native scrolling, selection and keyboard use. It has no header.
class TListView : public TWinControl {
public:
    explicit TListView(TWinControl& parent);

    void SetRowHeight(int designHeight);
    // Leaves nothing selected.
    void SetRowCount(int count);
    // -1 for none, in each of these. Selecting a row scrolls it into view.
    int SelectedRow() const;
    void SetSelectedRow(int row);
    int RowAt(TPoint point) const;
    TRect RowRect(int row) const;

    std::function<void(TCanvas& canvas, int row, const TRect& rect, bool selected)> OnDrawRow;
    std::function<std::string(int row)> OnRowText; // What a screen reader says.
    TNotifyEvent OnChange;

protected:
    void AppearanceChanged() override;

private:
    std::optional<LRESULT> Notification(NMHDR& header) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    void Resized() override;
    void ApplyRowHeight();

    int m_rowHeight = 20;
    int m_appliedRowHeight = 0;
    bool m_selecting = false;
};
