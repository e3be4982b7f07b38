#include "tools/mediagen/recipes/recipes.h"

namespace mediagen {

void addColonne(MediaSet&) {}

} // namespace mediagen
