// The borderless settings window's own title bar and frame.
#pragma once

#include "forms/Form.h"

// Dragging it moves the form; its minimise button hides the form.
void AddTitleBar(TForm& form, TNotifyEvent onClose);
// Add it last, so that it lies above the other controls.
void AddWindowBorder(TForm& form);
