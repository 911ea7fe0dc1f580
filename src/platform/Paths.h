// Windows paths as UTF-8 text. Nothing here touches the disk.
#pragma once

#include <string>
#include <string_view>

std::string JoinPath(std::string_view folder, std::string_view name);
// The folder that holds the path, without a trailing separator unless it is a drive's root.
std::string FolderOf(std::string_view path);
std::string FileNameOf(std::string_view path);
// From the file name's last dot on, or empty.
std::string ExtensionOf(std::string_view path);
std::string WithoutExtension(std::string_view path);
std::string WithTrailingSeparator(std::string_view folder);
std::string WithoutTrailingSeparator(std::string_view folder);
std::string FullPath(std::string_view path);

std::string ProgramPath();
std::string ProgramFolder();
// Empty when the variable is missing.
std::string EnvironmentValue(std::string_view name);
