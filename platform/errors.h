#pragma once

// Ends the process after a box titled "Erreur Fatale qui tue!" (exit status 255).
[[noreturn]] void fatalError(const char* text);

// Formats like sprintf into a 256-byte buffer (longer messages are cut at 255 characters)
// and shows it in a box titled "Erreur qui tue la life!"; the caller carries on.
void showError(const char* format, ...) __attribute__((format(printf, 1, 2)));
