// What the shell does with a file for us. Each failure throws its message for the user.
#pragma once

#include <windows.h>

#include <string_view>

// Moves a file to the Recycle Bin, and refuses where it would be deleted for good.
void RecycleMediaFile(HWND owner, std::string_view path);

enum class TShellVerb { Open, Properties };

void ShellOpenFile(HWND owner, std::string_view path, TShellVerb verb = TShellVerb::Open);

// Opens a folder, a web address or a program, and leaves the report of a failure to the shell.
void ShellLaunch(HWND owner, std::string_view target, std::string_view parameters = {}, std::string_view folder = {});
