// The rounded white panel that groups settings rows or frames an input, and the builders of such cards.
#pragma once

#include "forms/Edits.h"
#include "forms/Panels.h"

class TV16Card : public TPanel {
public:
    explicit TV16Card(TWinControl& parent);

    bool Highlighted() const { return m_highlighted; }
    void SetHighlighted(bool highlighted);

    bool InputCard = false;
    int Radius = 7;

protected:
    void Paint(TCanvas& canvas) override;

private:
    bool m_highlighted = false;
};

class TV16SpinEdit : public TSpinEdit {
public:
    TV16SpinEdit(TWinControl& parent, int value, int minValue, int maxValue);

private:
    LRESULT WndProc(const TMessage& message) override;
};

// Digits only, checked when they are read.
class TV16NumberEdit : public TEdit {
public:
    TV16NumberEdit(TWinControl& parent, int value, int minValue, int maxValue);

    // Throws, with a message for the user, unless the text is an integer in the range.
    int ReadValue() const;

private:
    LRESULT WndProc(const TMessage& message) override;

    int m_minValue, m_maxValue;
};

// All in design values.
TV16Card& AddCard(TWinControl& parent, const TRect& bounds, const std::string& title = {});
// The line between two rows of a card of that width.
TShape& AddDivider(TWinControl& parent, int top, int width);

// These give the input; the card that frames it is its Parent.
TEdit& AddEditCard(TWinControl& parent, const std::string& text, int left, int top, int width);
TV16SpinEdit& AddSpinCard(TWinControl& parent, int value, int minValue, int maxValue, int left, int top, int width);
TV16NumberEdit& AddNumberCard(TWinControl& parent, int value, int minValue, int maxValue, int left, int top, int width);
