/*
 * Lets callers get a texture's GL name without including data/texture.h.
 */
#include "engine/texture_name.h"

#include "data/texture.h"

GLuint textureName(const Texture* texture) { return texture->glName; }
