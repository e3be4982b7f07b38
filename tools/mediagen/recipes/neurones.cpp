#include "tools/mediagen/recipes/recipes.h"

namespace mediagen {

void addNeurones(MediaSet&) {}

} // namespace mediagen
