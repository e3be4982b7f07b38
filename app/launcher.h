#pragma once

#include "app/demo_settings.h"

// Shows the launcher over the desktop until the viewer starts the show or leaves it. True,
// with the choices written into `settings`, when the show is to start.
bool runLauncher(DemoSettings& settings);
