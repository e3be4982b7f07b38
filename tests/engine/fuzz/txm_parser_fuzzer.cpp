// A material file from any bytes, read the way every scene of the show reads its own
// (Scene::loadMaterials, here from the disk), with the generated archive open for the
// pictures it names. A picture the show
// would end on (missing, not a colour JPEG) comes back as a FatalReport and the run goes on
// with the next input.
#include "data/archive_manager.h"
#include "data/texture.h"
#include "data/texture_cache.h"
#include "engine/scene.h"
#include "fuzz_engine.h"

#include <cstdio>
#include <cstdlib>

namespace {
// What every scene asks its pictures for.
constexpr uint32_t kTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzEngine();
    if (!archiveManager()->openArchive(FUZZ_MEDIA_ARCHIVE)) {
        std::fprintf(stderr, "cannot open %s\n", FUZZ_MEDIA_ARCHIVE);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = inputAsFile(data, size);
    {
        Scene scene;
        try {
            scene.loadMaterials(path.c_str(), kTextureFlags);
        } catch (const FatalReport&) {
        }
    }
    // What one file leaves for the next: its pictures and its picture folder.
    textureCache().clear();
    basePath.clear();
    return 0;
}
