// The region frame's custom-drawn menu. One window shows one level; a submenu is another window of the same chain.
#pragma once

#include "forms/Form.h"
#include "forms/Menu.h"
#include "forms/Timer.h"
#include "recorder/MenuShadow.h"

class TRecordingMenuWindow : public TForm {
public:
    // The menu stays open while the owner is the foreground window.
    explicit TRecordingMenuWindow(TForm& owner);

    // Shows the item's children, which must live until the menu is closed. The width is a design value.
    void ShowItems(const TMenuItem& parent, TPoint at, int width, int dpi);
    // Hides this window and its submenus.
    void HideMenu();
    void CloseChain();
    // The deepest open level acts on the key.
    void HandleKey(int key);

    // Whether the pointer is on a button of the owner that opens and closes the menu by itself.
    std::function<bool()> IsOverToggleButton;

private:
    static constexpr int NoItem = -1;

    LRESULT WndProc(const TMessage& message) override;
    void Paint(TCanvas& canvas) override;
    void MouseMove(const TMouseEvent& event) override;
    void MouseDown(const TMouseEvent& event) override;
    void HoverChanged() override;
    bool DoMouseWheel(int delta) override;
    void KeyDown(TKeyEvent& event) override;

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    // With ItemCount, where the last item ends.
    int ItemTop(int index) const;
    int ItemsHeight() const { return ItemTop(ItemCount()) - ItemTop(0); }
    int ItemAt(TPoint point) const;
    void PaintItem(TCanvas& canvas, int index) const;

    void SetHotIndex(int index);
    void MoveHotIndex(int step);
    void OpenSubmenu();
    void CloseSubmenu();
    bool SubmenuVisible() const { return m_childMenu && m_childMenu->Visible(); }
    void ChooseHotItem();
    void StepBack();

    // The window that opened the chain; a submenu's own owner is its parent menu.
    const TForm& RootOwner() const { return m_parentMenu ? m_parentMenu->RootOwner() : m_owner; }
    bool ChainContains(TPoint screenPoint) const;
    bool ChainHas(HWND window) const;
    bool OverToggleButton() const { return IsOverToggleButton && IsOverToggleButton(); }
    void PressedInApplication(HWND target);
    void CloseWhenLeft();

    TForm& m_owner;
    TRecordingMenuWindow* m_parentMenu = nullptr;
    std::vector<const TMenuItem*> m_items;
    int m_hotIndex = NoItem;
    int m_scrolled = 0;
    bool m_buttonWasDown = false;
    TMenuShadow m_shadow;
    TTimer m_closeTimer; // Runs for the root only.
    std::unique_ptr<TRecordingMenuWindow> m_childMenu;
};
