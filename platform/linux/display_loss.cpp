#include "platform/display_loss.h"

#include "platform/audio.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kDisplayLostStatus = 1;

DisplayLossHook g_hook = nullptr;
bool g_watching = false;

// Xlib calls this when the connection breaks and ends the process itself if it returns, through
// exit(): the exit handlers would then wait forever on the lost display. It never returns.
int displayLost(Display* display) {
    std::fprintf(stderr, "zumaro: the connection to display %s was lost; the show ends\n",
                 DisplayString(display));
    if (g_hook) g_hook();
    closeAllAudioOutputs();
    std::fflush(nullptr);
    _exit(kDisplayLostStatus);
}

} // namespace

void setDisplayLossHook(DisplayLossHook hook) { g_hook = hook; }

void watchDisplayLoss() {
    if (g_watching) return;
    g_watching = true;
    XSetIOErrorHandler(displayLost);
}

} // namespace platform
