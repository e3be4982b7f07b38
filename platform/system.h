#pragma once

namespace platform {

// Starts the video and event services once; later calls do nothing. Registers the shut-down
// with atexit, so every exit path (fatal reports included) gives the desktop its own display
// mode back. Event kinds the demo never reads are switched off here. On an X11 display, the
// loss of the display ends the process (see watchDisplayLoss). Where the C library allows it,
// the heap keeps the memory freed (the GL driver frees and takes memory at every draw). False
// when the services cannot start; lastError() tells why.
bool startPlatform();

// The platform's text for the last failure.
const char* lastError();
// Makes `text` that failure: the system-neutral part's own failures (the off-screen picture's)
// are told as the system's are.
void setLastError(const char* text);

} // namespace platform
