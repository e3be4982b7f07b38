/*
 * Prints a prefixed, printf-style line and flushes it, so it shows even when stdout is buffered.
 */
#include "tools/mediagen/kit/progress.h"

#include <cstdarg>
#include <cstdio>

namespace mediagen {

void progress(const char* format, ...) {
    std::fputs("[mediagen] ", stdout);
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace mediagen
