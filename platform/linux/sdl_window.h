#pragma once

struct SDL_Window;

namespace platform {

// The demo window once it exists, otherwise null: the Linux side's own view of mainWindow().
SDL_Window* sdlWindow();

} // namespace platform
