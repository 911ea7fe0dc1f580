// The drop-down list with a rounded frame.
#pragma once

#include "forms/Lists.h"

// It is 31 design pixels high, whatever bounds it is given. The wheel scrolls its open list, or else the page; it
// never changes the selection.
class TV16Combo : public TComboBox {
public:
    // The first item is selected.
    explicit TV16Combo(TWinControl& parent, std::vector<std::string> items = {});
    ~TV16Combo() override;

    // For a window that lays itself out in pixels; otherwise the form's DPI counts.
    void SetTargetDpi(int dpi);

private:
    static LRESULT CALLBACK ComboListWndProc(HWND list, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);

    LRESULT WndProc(const TMessage& message) override;
    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    void Command(UINT code) override;
    void ApplyBounds(const TRect& pixels) override;
    void AppearanceChanged() override;
    int ScaleToTarget(int length) const { return ScaleForDpi(length, m_targetDpi.value_or(Dpi())); }
    void ApplyItemHeights();
    void WidenListForItems();
    void HandleWheel(const TMessage& message);

    HWND m_listWindow = nullptr;
    std::optional<int> m_targetDpi;
    int m_wheelRemainder = 0;
};
