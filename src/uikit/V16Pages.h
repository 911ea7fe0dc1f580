// The base of the settings pages that the features contribute, and builders for their rows.
#pragma once

#include "uikit/V16Button.h"
#include "uikit/V16Card.h"
#include "uikit/V16CheckBox.h"
#include "uikit/V16Combo.h"

// The settings window makes a page with Add<TPage>(Box(0, 0, 580, 413), manager) and aligns it to its sheet.
class TNativePage : public TPanel {
public:
    static constexpr TSize DesignSize{580, 413};

    explicit TNativePage(TWinControl& parent);

    // The window's Save button, while this page is showing. Throws what the user must mend.
    virtual void SaveSettings() {}
    // The window is closing: undoes whatever was tried out but not saved.
    virtual void RevertChanges() {}
    // The page has come into view or has left it, by navigation or with its window.
    virtual void SetActive(bool) {}
};

// All in design values. Text and number inputs come from AddEditCard and AddSpinCard.
TLabel& AddPageLabel(TWinControl& parent, const std::string& caption, int x, int y, int width = 180);
// Small grey text.
TLabel& AddPageNote(TWinControl& parent, const std::string& caption, int x, int y, int width = 180);
TV16Button& AddPageButton(TWinControl& parent, const std::string& caption, int x, int y, int width,
                          TNotifyEvent onClick);
TV16CheckBox& AddPageCheckBox(TWinControl& parent, const std::string& caption, int x, int y, int width = 160);
// The items are separated by '|'; the first is selected.
TV16Combo& AddPageCombo(TWinControl& parent, std::string_view items, int x, int y, int width);
