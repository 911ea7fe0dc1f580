// The windows that a region frame consists of: its border, its toolbar and its grip.
#pragma once

#include "forms/Form.h"

// Borderless, scaled by the frame, and absent from screenshots and recordings.
class TRegionAccessory : public TForm {
public:
    TRegionAccessory(const wchar_t* className, TForm* owner, bool stayOnTop);

    bool ClickThrough = false;

protected:
    LRESULT WndProc(const TMessage& message) override;
};
