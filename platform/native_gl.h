#pragma once

// What each system's side of the platform gives the GL context and the GL table
// (platform/<system>/native_gl.cpp): the window system's part of OpenGL.

namespace platform {

// Creates a legacy GL context on the demo window and makes it current; false when none can be
// made.
bool createNativeContext();
// Makes no context current and deletes the one made; nothing when there is none.
void deleteNativeContext();
// A driver entry point by name (extensions included), or null.
void* nativeProcAddress(const char* name);
// Shows the demo window's finished back buffer.
void swapNativeBuffers();

} // namespace platform
