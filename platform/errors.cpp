#include "platform/errors.h"

#include "platform/message_box.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kMessageBufferSize = 256;
}

void fatalError(const char* text) {
    platform::messageBox("Erreur Fatale qui tue!", text);
    std::exit(-1);
}

void showError(const char* format, ...) {
    char message[kMessageBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    platform::messageBox("Erreur qui tue la life!", message);
}
