// A window that holds every control of the kit in every state, to be looked at and driven.
#pragma once

#include "forms/Form.h"

class TGalleryForm : public TForm {
public:
    TGalleryForm();

    // Gets a line such as "slider 42" for each event.
    std::function<void(const std::string&)> OnReport;

private:
    void AddButtons(TWinControl& card);
    void AddChoices(TWinControl& card);
    void AddInputs(TWinControl& card);
    void AddLists(TWinControl& card);
    TNotifyEvent Reporter(std::function<std::string()> line);
};
