#pragma once

namespace platform {

// Whether the process's error stream is a terminal (which can rewrite a line in place).
bool errorStreamIsTerminal();

} // namespace platform
