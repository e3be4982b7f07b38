#pragma once

#include <string>

namespace platform {

// Asks the desktop to open a file or a web address in the viewer's own application: runs
// xdg-open with `target` as its one argument (no shell sees it) and does not wait for it.
// False when it cannot be started.
bool openWithDesktop(const std::string& target);

} // namespace platform
