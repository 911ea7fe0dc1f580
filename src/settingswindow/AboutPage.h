// The help and about page, with the start-with-Windows switch.
#pragma once

#include "settingswindow/CardPage.h"

class TAboutPage : public TCardPage {
public:
    TAboutPage(TWinControl& parent, bool autoStart);

    bool AutoStartChecked() const { return m_autoStartCheck->Checked(); }

private:
    void AddIdentity();
    void AddLinks();

    TV16CheckBox* m_autoStartCheck;
};
