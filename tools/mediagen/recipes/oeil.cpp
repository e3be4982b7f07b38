#include "tools/mediagen/recipes/recipes.h"

namespace mediagen {

void addOeil(MediaSet&) {}

} // namespace mediagen
