// Menu items as a tree of objects, and the native popup menu that shows them.
#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Keys.h"

#include <list>
#include <string>

struct TMenuItem {
    std::string Caption; // "-" is a separator; what follows a tab is right-aligned.
    TNotifyEvent OnClick;
    TShortCut ShortCut; // Only shown: keys are the form's business.
    bool Checked = false;
    bool RadioItem = false;
    bool Enabled = true;
    bool Visible = true;
    std::list<TMenuItem> Items; // A list, so that references to items stay valid.

    TMenuItem& Add(std::string caption, TNotifyEvent onClick = {});
    void AddSeparator() { Add("-"); }
    bool IsSeparator() const { return Caption == "-"; }
};

class TPopupMenu : public TMenuItem {
public:
    // Shows the menu at a screen point and runs the chosen item. The owner is a top-level window; null will do.
    void Popup(TPoint at, HWND owner = nullptr);

    TNotifyEvent OnPopup; // Before it shows: the moment to update the items.
};
