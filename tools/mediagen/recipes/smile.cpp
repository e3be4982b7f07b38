#include "tools/mediagen/recipes/recipes.h"

namespace mediagen {

void addSmile(MediaSet&) {}

} // namespace mediagen
