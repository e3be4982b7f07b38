#pragma once

// The show's GL set-up on the demo window: the context, the multitexture extension the
// renderer cannot do without, and the state the renderer starts from.

// Creates the GL context on the demo window (its pixel format was asked for when the window
// was made), looks up the multitexture entry points into the GL table and sets the default
// state the renderer starts from: an orthographic projection over the screenWidth x
// screenHeight picture. Without the extension the process shows why and ends with status 0.
void setUpShowGl(int screenWidth, int screenHeight);
// Deletes the context; the GL table forgets the entry points looked up in it. The window is
// the demo window's to free.
void tearDownShowGl();
