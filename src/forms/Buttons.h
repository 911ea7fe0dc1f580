// Push buttons and check boxes. Their events report what the user did; setting a value from code fires none.
#pragma once

#include "forms/Panels.h"

class TButton : public TWinControl {
public:
    TButton(TWinControl& parent, const std::string& caption, TNotifyEvent onClick = {}, DWORD style = BS_PUSHBUTTON);

private:
    void Command(UINT code) override;
};

class TCheckBox : public TWinControl {
public:
    TCheckBox(TWinControl& parent, const std::string& caption);

    bool Checked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    void SetChecked(bool checked) { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }

    TNotifyEvent OnChange;

private:
    void Command(UINT code) override;
};

// A button without a window or the focus, for tool bars. A derived class paints it.
class TSpeedButton : public TControl {
public:
    using TControl::TControl;

    bool Down() const { return m_down; }
    // Putting one down lets the others of its group up.
    void SetDown(bool down);

    int GroupIndex = 0; // Siblings with the same index, other than 0, are radio buttons.

protected:
    void MouseDown(const TMouseEvent& event) override;
    void MouseUp(const TMouseEvent& event) override;
    void Click() override;
    void HoverChanged() override;
    bool WantsMouse() const override { return true; }

private:
    bool m_down = false;
};
