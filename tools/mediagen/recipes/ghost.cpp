#include "tools/mediagen/recipes/recipes.h"

namespace mediagen {

void addGhost(MediaSet&) {}

} // namespace mediagen
