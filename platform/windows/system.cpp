#include "platform/system.h"

#include "platform/display_mode.h"
#include "platform/windows/text.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace platform {

namespace {

bool g_started = false;
std::string g_lastError;
// The failure setLastError told, under an error code of the program's own (bit 29 marks those):
// any later failure of the system's replaces it.
std::string g_ownError;
constexpr DWORD kOwnError = 0x20000001;

void stopPlatform() { restoreDisplayMode(); }

} // namespace

bool startPlatform() {
    if (g_started) return true;
    g_started = true;
    // Pixels are the screen's own: no scaling of the window by the system's text size.
    SetProcessDPIAware();
    // Every exit path (fatal reports included) gives the desktop its own display mode back.
    std::atexit(stopPlatform);
    return true;
}

const char* lastError() {
    if (GetLastError() == kOwnError) return g_ownError.c_str();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    g_lastError = length ? utf8Text(text) : "unknown system error";
    LocalFree(text);
    return g_lastError.c_str();
}

void setLastError(const char* text) {
    g_ownError = text;
    SetLastError(kOwnError);
}

} // namespace platform
