#include "engine/required_scene.h"

#include "data/file_loaders.h"
#include "engine/scene.h"
#include "platform/errors.h"

#include <string>

void loadRequiredScene(Scene& scene, const char* path) {
    if (scene.loadScene(path)) return;
    // found but unreadable, or not found at all (the data loaders' message)
    const bool found = readDataFile(path, [](ByteSource&, uint64_t) {});
    const std::string message =
        found ? std::string("Damaged scene file ") + path + " !!!"
              : std::string(" It's pas possible to ouvrir le fichier ") + path + " !!!";
    fatalError(message.c_str());
}
