#include "platform/message_box.h"

#include "platform/window.h"
#include "platform/windows/text.h"

#include <windows.h>

#include <cstdio>

namespace platform {

void messageBox(const char* title, const char* text, bool owned) {
    std::fprintf(stderr, "%s: %s\n", title, text);
    std::fflush(stderr);
    const HWND owner = owned ? static_cast<HWND>(mainWindow()) : nullptr;
    // A box that cannot be shown (no desktop) counts as closed.
    MessageBoxW(owner, wideText(text).c_str(), wideText(title).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace platform
