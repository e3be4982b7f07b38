#include "tools/mediagen/recipes/recipes.h"

namespace mediagen {

void addCouple(MediaSet&) {}

} // namespace mediagen
