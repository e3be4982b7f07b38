#pragma once

#include <cstdio>
#include <string>

// The file a Windows user would reach with `path` on this disk: backslashes become slashes
// and each component that does not exist as written is matched without regard to ASCII
// case (the first such name in byte order wins). Returns the path with slashes, unchanged
// otherwise, when some component matches nothing.
std::string diskPath(const std::string& path);

// The file diskPath(path) names, opened for reading; null when it is absent, unreadable or
// not a plain file (a folder or a device is no data file).
std::FILE* openDiskFile(const std::string& path);
