// How the share's page describes a file: its kind, its label and its size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class TFileKind { Folder, Image, Video, Audio, Pdf, Sheet, Archive, Doc, File };

// Empty for a file that is not previewed. SVG is left out on purpose: it can carry scripts.
std::string_view ShareImageMimeType(std::string_view path);

TFileKind ShareFileKind(std::string_view name, bool isFolder);
// As the page's icons and classes call it.
std::string_view ShareKindName(TFileKind kind);
// Such as "JPG · 图片".
std::string ShareKindLabel(TFileKind kind, std::string_view name);

// Such as "1.5 KB".
std::string FormatShareSize(uint64_t bytes);
