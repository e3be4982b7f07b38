/*
 * Gives the program's own directory, or "./" when SDL cannot tell.
 */
#include "platform/data_files.h"

#include <SDL.h>

namespace platform {

std::string programDirectory() {
    char* path = SDL_GetBasePath();
    const std::string directory = path ? path : "./";
    SDL_free(path);
    return directory;
}

} // namespace platform
