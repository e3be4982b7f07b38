/*
 * Tells whether stderr goes to a character device such as a console.
 */
#include "platform/terminal.h"

#include <io.h>

#include <cstdio>

namespace platform {

bool errorStreamIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

} // namespace platform
