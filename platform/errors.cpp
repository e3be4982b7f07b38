/*
 * Reports errors in a message box, after which fatalError ends the process and showError returns
 * to its caller. An installed handler runs before the fatal box, so it can leave fatalError by
 * throwing.
 */
#include "platform/errors.h"

#include "platform/message_box.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kMessageBufferSize = 256;
FatalHandler g_fatalHandler = nullptr;
} // namespace

FatalHandler setFatalHandler(FatalHandler handler) {
    // Kept before the overwrite so that the caller can put the earlier handler back.
    const FatalHandler previous = g_fatalHandler;
    g_fatalHandler = handler;
    return previous;
}

void fatalError(const char* text) {
    if (g_fatalHandler) g_fatalHandler(text);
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
