#pragma once

#include "platform/gl_table.h"

struct Texture;

// The OpenGL name a texture was uploaded under.
GLuint textureName(const Texture* texture);
