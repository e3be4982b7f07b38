#include "tools/mediagen/recipes/recipes.h"

namespace mediagen {

void addPlans(MediaSet&) {}

} // namespace mediagen
