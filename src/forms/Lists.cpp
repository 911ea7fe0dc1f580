#include "forms/Lists.h"

#include "platform/Scope.h"
#include "platform/Text.h"

#include <commctrl.h>

TItemList::TItemList(TWinControl& parent, const TWindowParams& params, TMessages messages)
    : TWinControl(parent, params), m_messages(messages)
{
    TabStop = true;
    SetColor(White);
}

void TItemList::SetItems(std::vector<std::string> items)
{
    Send(m_messages.Clear);
    m_items.clear();
    for (const auto& text : items) {
        if (TWindow::PausePoint)
            TWindow::PausePoint();
        AddItem(text);
    }
}

int TItemList::AddItem(const std::string& text)
{
    m_items.push_back(text);
    Send(m_messages.Add, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
    return ItemCount() - 1;
}

int TItemList::IndexOf(std::string_view text) const
{
    const auto found = std::ranges::find(m_items, text);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

void TItemList::SelectOrAdd(const std::string& text)
{
    const int index = IndexOf(text);
    SetItemIndex(index >= 0 ? index : AddItem(text));
}

std::string TItemList::Text() const
{
    const int index = ItemIndex();
    return index >= 0 && index < ItemCount() ? m_items[index] : std::string{};
}

TListBox::TListBox(TWinControl& parent, TDrawItem drawItem)
    : TItemList(
          parent,
          {L"LISTBOX",
           DWORD(LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | (drawItem ? LBS_OWNERDRAWVARIABLE : WS_VSCROLL)),
           DWORD(drawItem ? 0 : WS_EX_CLIENTEDGE), true},
          {LB_RESETCONTENT, LB_ADDSTRING, LB_GETCURSEL, LB_SETCURSEL}),
      m_drawItem(std::move(drawItem))
{}

void TListBox::Command(UINT code)
{
    if (code == LBN_SELCHANGE)
        Fire(OnChange);
}

void TListBox::DrawItem(const DRAWITEMSTRUCT& item)
{
    if (item.itemID >= Items().size())
        return;
    TCanvas canvas{item.hDC};
    canvas.SetFont(Font());
    m_drawItem(canvas, static_cast<int>(item.itemID), TRect::From(item.rcItem), item.itemState & ODS_SELECTED);
}

TComboBox::TComboBox(TWinControl& parent, DWORD style)
    : TItemList(parent, {L"COMBOBOX", style | CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL, 0, true},
                {CB_RESETCONTENT, CB_ADDSTRING, CB_GETCURSEL, CB_SETCURSEL})
{
    constexpr int UsualCount = 8;
    SetDropDownCount(UsualCount);
}

void TComboBox::SetDropDownCount(int count)
{
    Send(CB_SETMINVISIBLE, count);
}

void TComboBox::Command(UINT code)
{
    if (code == CBN_SELCHANGE)
        Fire(OnChange);
    else if (code == CBN_DROPDOWN)
        Fire(OnDropDown);
    else if (code == CBN_CLOSEUP)
        Fire(OnCloseUp);
}

bool TComboBox::WantsKey(int key) const
{
    return (key == VK_RETURN || key == VK_ESCAPE) && DroppedDown();
}

TListView::TListView(TWinControl& parent)
    : TWinControl(parent, {WC_LISTVIEWW,
                           LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                               LVS_SHOWSELALWAYS,
                           0, true})
{
    TabStop = true;
    ListView_SetExtendedListViewStyle(Handle(), LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    const LVCOLUMNW column{.mask = LVCF_WIDTH};
    ListView_InsertColumn(Handle(), 0, &column);
    SetColor(White);
}

void TListView::SetRowHeight(int designHeight)
{
    m_rowHeight = designHeight;
    ApplyRowHeight();
}

void TListView::SetRowCount(int count)
{
    SetSelectedRow(-1);
    ListView_SetItemCountEx(Handle(), count, 0);
    Resized(); // The scroll bar may have come or gone.
    Invalidate();
}

int TListView::SelectedRow() const
{
    return ListView_GetNextItem(Handle(), -1, LVNI_SELECTED);
}

void TListView::SetSelectedRow(int row)
{
    const TScopedFlag selecting{m_selecting};
    constexpr UINT State = LVIS_SELECTED | LVIS_FOCUSED;
    ListView_SetItemState(Handle(), row, row < 0 ? 0 : State, State);
    if (row >= 0)
        ListView_EnsureVisible(Handle(), row, FALSE);
}

int TListView::RowAt(TPoint point) const
{
    LVHITTESTINFO hit{.pt = point};
    return ListView_HitTest(Handle(), &hit);
}

TRect TListView::RowRect(int row) const
{
    RECT rect{.left = LVIR_BOUNDS};
    return Send(LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect)) ? TRect::From(rect) : TRect{};
}

void TListView::AppearanceChanged()
{
    TWinControl::AppearanceChanged();
    ListView_SetBkColor(Handle(), Color());
    ListView_SetTextBkColor(Handle(), Color());
    ApplyRowHeight();
}

std::optional<LRESULT> TListView::Notification(NMHDR& header)
{
    if (header.code == LVN_ITEMCHANGED && !m_selecting) {
        const auto& change = reinterpret_cast<NMLISTVIEW&>(header);
        if ((change.uOldState ^ change.uNewState) & LVIS_SELECTED)
            Fire(OnChange);
    } else if (header.code == LVN_GETDISPINFOW && OnRowText) {
        const LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
        if ((item.mask & LVIF_TEXT) && item.cchTextMax > 0)
            item.pszText[Widen(OnRowText(item.iItem)).copy(item.pszText, item.cchTextMax - 1)] = L'\0';
    } else if (header.code == LVN_ODFINDITEMW) {
        return -1; // Typing finds nothing; 0 would jump to the first row.
    }
    return std::nullopt;
}

void TListView::DrawItem(const DRAWITEMSTRUCT& item)
{
    TCanvas canvas{item.hDC};
    canvas.SetFont(Font());
    Fire(OnDrawRow, canvas, static_cast<int>(item.itemID), TRect::From(item.rcItem),
         (item.itemState & ODS_SELECTED) != 0);
}

void TListView::Resized()
{
    const int width = ClientRect().Width();
    if (ListView_GetColumnWidth(Handle(), 0) != width) {
        ListView_SetColumnWidth(Handle(), 0, width);
        Invalidate();
    }
    TWinControl::Resized();
}

void TListView::ApplyRowHeight()
{
    // A row is one pixel higher than the list's small images. The list destroys the one that it holds last.
    const int height = Scale(m_rowHeight);
    if (std::exchange(m_appliedRowHeight, height) == height)
        return;
    if (HIMAGELIST old = ListView_SetImageList(Handle(), ImageList_Create(1, height - 1, ILC_COLOR, 0, 1), LVSIL_SMALL))
        ImageList_Destroy(old);
}
