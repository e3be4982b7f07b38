#pragma once

#include <string>

namespace platform {

// The directory the program's file is in, ending with a slash: found through the program's
// real path, so a link to the program leads to the folder of the program itself.
std::string programDirectory();

// Where the program's data file `name` is: next to the program, else in ../share/zumaro
// beside the program's folder (where an installed program keeps its data), else `name` as
// given, in the working directory.
std::string findDataFile(const std::string& name);

} // namespace platform
