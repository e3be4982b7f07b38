#pragma once

#include <windows.h>

namespace platform {

// Registers the window class `name` of this program once (later calls only say whether the
// first succeeded), with the arrow cursor and no background brush: every window of the program
// paints all of itself.
bool registerWindowClass(const wchar_t* name, WNDPROC procedure, UINT style);

} // namespace platform
