#include "tools/mediagen/recipes/recipes.h"

namespace mediagen {

void addLettres(MediaSet&) {}

} // namespace mediagen
