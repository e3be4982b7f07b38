#pragma once

namespace mediagen {

// One progress line on standard output: "[mediagen] " + the formatted text, flushed at once.
void progress(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace mediagen
