#pragma once

#include <GL/gl.h>

struct Texture;

// The OpenGL name a texture was uploaded under.
GLuint textureName(const Texture* texture);
