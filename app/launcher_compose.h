#pragma once

#include "app/launcher_panel.h"
#include "app/launcher_pictures.h"
#include "platform/desktop_photo.h"

// Copies `image` into `frame` with its top-left corner at (x, y); what would fall outside the
// frame is left out.
void drawImage(LauncherPicture& frame, const LauncherPicture& image, int x, int y);

// Puts the frame over the desktop photograph, the frame's top-left corner being at
// (left, top) on the desktop: each colour byte becomes (desktop × (255 − m) + frame × m) ÷ 256
// with m the mask's opacity at that pixel, the fourth byte 0; where m is 0 the desktop shows
// as it is. Pixels off the photograph keep the frame's colour.
void blendOverDesktop(LauncherPicture& frame, const uint8_t* mask,
                      const platform::DesktopPhoto& desktop, int left, int top);

// The launcher's picture at (left, top): the skin, the lit buttons, the slots' pictures, all
// over the desktop.
void composeLauncher(LauncherPicture& frame, const LauncherPictures& pictures,
                     const LauncherPanel& panel, const platform::DesktopPhoto& desktop, int left,
                     int top);
