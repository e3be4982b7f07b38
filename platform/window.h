#pragma once

struct SDL_Window;

namespace platform {

// The demo window once it exists (owner of message boxes), otherwise null.
SDL_Window* mainWindow();

} // namespace platform
