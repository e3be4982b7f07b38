#include "tools/mediagen/recipes/recipes.h"

namespace mediagen {

void addCils(MediaSet&) {}

} // namespace mediagen
