#include "platform/message_box.h"

#include "platform/linux/sdl_window.h"

#include <SDL.h>
#include <cstdio>

namespace platform {

void messageBox(const char* title, const char* text, bool owned) {
    std::fprintf(stderr, "%s: %s\n", title, text);
    std::fflush(stderr);
    // A box that cannot be shown (no display) counts as closed.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, owned ? sdlWindow() : nullptr);
}

} // namespace platform
