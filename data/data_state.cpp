/*
 * Swaps the archive manager and empties the texture cache and base path at engine start and stop.
 */
#include "data/data_state.h"

#include "data/archive_manager.h"
#include "data/texture_cache.h"

void startDataFiles() {
    setArchiveManager(std::make_unique<ArchiveManager>());
    textureCache().clear();
    basePath.clear();
    textureLoadFlags = 0;
}

void stopDataFiles() {
    textureCache().clear();
    setArchiveManager(nullptr);
    basePath.clear();
}
