// The standard dialogs. Each is modal, and belongs to the active window if there is one.
#pragma once

#include "platform/Color.h"

#include <functional>
#include <optional>
#include <string>

class TForm;

void ShowErrorMessage(const std::string& text);

// True for the confirming button. The cancelling one is the default.
bool AskQuestion(const std::string& caption, const std::string& text, const std::string& confirmCaption,
                 const std::string& cancelCaption);

// These give nothing when the user cancels.
// Place may move the dialog from the middle of the screen, where it is at first.
std::optional<std::string> AskText(const std::string& caption, const std::string& prompt, const std::string& text = {},
                                   const std::function<void(TForm& dialog)>& place = {});
std::optional<std::string> AskFolder(const std::string& title, const std::string& initialFolder);
std::optional<TColor> AskColor(TColor initial);

struct TSaveRequest {
    std::string Title;
    std::string Folder;
    std::string FileName;
    std::string TypeName;
    std::string Extension; // Without the dot.
};

// Asks before overwriting; the folder must exist.
std::optional<std::string> AskSavePath(const TSaveRequest& request);
