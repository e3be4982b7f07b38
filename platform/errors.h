#pragma once

// Ends the process after a box titled "Erreur Fatale qui tue!" (exit status 255), unless a
// fatal handler is installed: then the handler takes the report instead.
[[noreturn]] void fatalError(const char* text);

// What a harness puts in place of the box and the exit, to carry on past a fatal report (a
// fuzz target throws out of it, back to its own loop). It gets the report's text and must
// not return; if it does, the box and the exit follow as usual.
using FatalHandler = void (*)(const char* text);
// Installs `handler` (null: none, the box and the exit); returns the one it replaces.
FatalHandler setFatalHandler(FatalHandler handler);

// Formats like sprintf into a 256-byte buffer (longer messages are cut at 255 characters)
// and shows it in a box titled "Erreur qui tue la life!"; the caller carries on.
void showError(const char* format, ...) __attribute__((format(printf, 1, 2)));
