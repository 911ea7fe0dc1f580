// The small monochrome icons of the navigation list and the media list.
#pragma once

#include "forms/Canvas.h"

// In the order of the settings window's navigation entries.
enum class TV16Icon { Video, Camera, Gear, Record, Broadcast, Folder, Pointer, Clock, Keyboard, About };

// From a picture under "assets\ui" when there is one for this icon and colour; otherwise from strokes.
void DrawV16Icon(TCanvas& canvas, const TRect& rect, TV16Icon icon, TColor color);

// Forgets the pictures, so that their files are read again.
void ClearIconCaches();
