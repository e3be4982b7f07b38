#pragma once

namespace platform {

// Creates a legacy (compatibility) GL context on the demo window, with the pixel format the
// window was created with, and makes it current. The picture is width x height pixels: when
// the window covers the desktop in the desktop's own mode, when the drawable has another size,
// or when `offscreenPicture` is set, drawing goes to an off-screen picture of that size, which
// swapBuffers scales into the drawable with its aspect kept (reads of it never depend on what
// covers the window). False when no context can be made.
bool createGlContext(int width, int height, bool offscreenPicture);
void releaseGlContext();

// The driver's extension string, or the one a test put in its place; null when there is none.
const char* glExtensions();
// Replaces the driver's extension string (null: the driver's own again). For tests.
void overrideGlExtensions(const char* extensions);
// An extension entry point by name, or null.
void* glProcAddress(const char* name);

// Shows the finished picture.
void swapBuffers();

} // namespace platform
