// Where settings, data files and work folders live.
#pragma once

#include <string>
#include <string_view>

// A file "portable.ini" beside the program keeps the settings in the folder "data" there.
bool IsPortableMode();
std::string GetConfigFilePath();

// In portable mode a path inside the program's folder is stored relative to it, so that the folder can move.
std::string MakeStoredPath(std::string_view path);
std::string ResolveStoredPath(std::string_view stored);

// The folder of "assets", "web", "tools" and "runtime": the program's, or one of its three nearest parents.
std::string GetAppRootDir();
std::string PythonExePath();
std::string WorkerScriptPath();
bool IsOcrComponentReady();
