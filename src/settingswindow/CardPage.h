// The base of the window's own pages: a column of cards, and builders for the rows that they share.
#pragma once

#include "settingswindow/HotkeyCombos.h"
#include "uikit/V16Pages.h"

class TCardPage : public TNativePage {
public:
    // Writes the values that this page edits. Throws for one that the user must mend.
    virtual void Gather(TDesktopToolsConfig&) const {}

protected:
    enum class TScrolling { No, Yes };

    // Where a row's label and, measured from the card's right edge, its input begin.
    static constexpr int RowLeft = 13;
    static constexpr int InputInset = 161;
    static constexpr int RowHeight = 44;

    TCardPage(TWinControl& parent, TScrolling scrolling);

    int CardWidth() const { return m_cardWidth; }
    // Below the previous one.
    TV16Card& AddSection(const std::string& title, int height);

    // The label of the card's row with this index, and the divider above it. Gives the place of its 150-pixel input.
    TPoint AddRow(TV16Card& card, int row, const std::string& caption);
    // "保存目录", and below it the folder with its browse button.
    TEdit& AddFolderRow(TV16Card& card, int top, const std::string& folder, int editWidth, const TRect& browseButton);
    TV16CheckBox& AddOptionRow(TV16Card& card, int top, const std::string& caption, bool checked);
    // component is the installer's argument.
    void AddComponentSection(const std::string& caption, const std::string& state, const std::string& component);

private:
    TWinControl* m_column = this;
    int m_cardWidth = 572;
    int m_nextTop = 0;
};
