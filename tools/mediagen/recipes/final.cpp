#include "tools/mediagen/recipes/recipes.h"

namespace mediagen {

void addFinal(MediaSet&) {}

} // namespace mediagen
