#pragma once

#include "tools/mediagen/kit/image_files.h"

#include <string>

namespace mediagen {

// Writes the C++ unit that builds `container` into the program as its "GTZ" 131 resource.
void writeLauncherSource(const std::string& path, const Bytes& container);

} // namespace mediagen
