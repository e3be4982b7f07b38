#include "tools/mediagen/recipes/recipes.h"

namespace mediagen {

void addEtoile(MediaSet&) {}

} // namespace mediagen
