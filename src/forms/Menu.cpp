#include "forms/Menu.h"

#include "forms/Application.h"
#include "platform/Errors.h"
#include "platform/Handles.h"
#include "platform/Text.h"

namespace {

// An item's command id is its handler's position in the list, counted from 1.
TUniqueMenu BuildMenu(const TMenuItem& parent, std::vector<TNotifyEvent>& handlers)
{
    TUniqueMenu menu{CheckWin32(CreatePopupMenu())};
    UINT position = 0;
    for (const auto& item : parent.Items) {
        if (!item.Visible)
            continue;
        auto caption = Widen(ReplaceAll(item.Caption, "&", "&&"));
        if (item.ShortCut.Key)
            caption += L'\t' + Widen(ShortCutToText(item.ShortCut));
        auto submenu = item.Items.empty() ? TUniqueMenu{} : BuildMenu(item, handlers);
        handlers.push_back(item.OnClick);
        const MENUITEMINFOW info{
            .cbSize = sizeof info,
            .fMask =
                UINT(item.IsSeparator() ? MIIM_FTYPE : MIIM_FTYPE | MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_SUBMENU),
            .fType = UINT(item.IsSeparator() ? MFT_SEPARATOR
                          : item.RadioItem   ? MFT_RADIOCHECK
                                             : MFT_STRING),
            .fState = UINT((item.Checked ? MFS_CHECKED : 0) | (item.Enabled ? 0 : MFS_DISABLED)),
            .wID = static_cast<UINT>(handlers.size()),
            .hSubMenu = submenu.get(),
            .dwTypeData = caption.data()};
        CheckWin32(InsertMenuItemW(menu.get(), position++, TRUE, &info));
        submenu.release(); // Its parent destroys it.
    }
    return menu;
}

} // namespace

TMenuItem& TMenuItem::Add(std::string caption, TNotifyEvent onClick)
{
    return Items.emplace_back(TMenuItem{std::move(caption), std::move(onClick)});
}

void TPopupMenu::Popup(TPoint at, HWND owner)
{
    Fire(OnPopup);
    std::vector<TNotifyEvent> handlers;
    const auto menu = BuildMenu(*this, handlers);
    if (!owner)
        owner = Application().Handle();
    // A menu closes on a click elsewhere only if its owner is in the foreground and gets a message afterwards.
    SetForegroundWindow(owner);
    const int chosen =
        TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.X, at.Y, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen > 0)
        Fire(handlers.at(chosen - 1));
}
