/*
 * Lists the display's modes, switches to one of them and back. A mode's enumeration number ties
 * the steps together: displayModes records it and switchDisplayMode uses it to read the full
 * settings again. g_modeChanged remembers a successful switch for restoreDisplayMode.
 */
#include "platform/display_mode.h"

#include "platform/windows/demo_window.h"

namespace platform {

namespace {

bool g_modeChanged = false;

bool enumeratedMode(DWORD number, DEVMODEW& mode) {
    mode = {};
    mode.dmSize = sizeof mode;
    return EnumDisplaySettingsW(nullptr, number, &mode) != 0;
}

} // namespace

std::vector<DisplayMode> displayModes() {
    std::vector<DisplayMode> modes;
    DEVMODEW mode;
    for (DWORD number = 0; enumeratedMode(number, mode); ++number)
        modes.push_back({static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight),
                         static_cast<int>(mode.dmBitsPerPel),
                         static_cast<int>(mode.dmDisplayFrequency), static_cast<int>(number)});
    return modes;
}

bool switchDisplayMode(const DisplayMode& wanted) {
    DEVMODEW mode;
    if (!enumeratedMode(static_cast<DWORD>(wanted.number), mode)) return false;
    // A temporary change: the desktop's own mode comes back when the program ends.
    if (ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) return false;
    g_modeChanged = true;
    // The window is refitted after the switch, since fillScreen goes by the screen's current size.
    fillScreen();
    return true;
}

void desktopSize(int* width, int* height) {
    DEVMODEW mode;
    // The registry holds the desktop's own mode, so the answer stays the same during a temporary
    // switch.
    if (enumeratedMode(ENUM_REGISTRY_SETTINGS, mode) && mode.dmPelsWidth > 0) {
        *width = static_cast<int>(mode.dmPelsWidth);
        *height = static_cast<int>(mode.dmPelsHeight);
        return;
    }
    *width = GetSystemMetrics(SM_CXSCREEN);
    *height = GetSystemMetrics(SM_CYSCREEN);
}

void restoreDisplayMode() {
    if (!g_modeChanged) return;
    // Null and 0 return to the registry's mode.
    ChangeDisplaySettingsW(nullptr, 0);
    g_modeChanged = false;
}

} // namespace platform
