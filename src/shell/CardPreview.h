// The "-preview" command line: the countdown card as a PNG file.
#pragma once

#include <string>

bool IsPreviewRun();
// The stored card, shaped by the other switches. Nothing is saved.
void RenderPreview(const std::string& path);
