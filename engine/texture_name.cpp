#include "engine/texture_name.h"

#if __has_include("data/texture.h")
#include "data/texture.h"
GLuint textureName(const Texture* texture) {
    return texture->glName;
}
#else
GLuint textureName(const Texture*) {
    return 0;
}
#endif
