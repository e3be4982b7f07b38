#pragma once

#include "app/launcher_panel.h"

// Opens the page or the text the viewer asked for in the desktop's own application. When the
// desktop cannot start one (no xdg-open on the machine), a box says so and names the address
// or the file, so the viewer can open it another way; the launcher carries on either way.
void openForViewer(const LauncherRequest& request);
