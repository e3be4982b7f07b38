// A scene file from any bytes, read the way every scene of the show reads its own
// (loadRequiredScene, here from the disk), then put through what the scenes do with it: edge
// lists, ray trees, baked lighting, a segment test and a few frames animated and drawn with
// the OpenGL calls sent nowhere. A file the show would end on (a missing parent, a damaged
// file) comes back as a FatalReport and the run goes on with the next input.
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "fuzz_engine.h"

namespace {
// Frames advanced per update: none, one, and past the usual loop lengths.
constexpr float kFrameSteps[] = {0.0f, 1.0f, 2000.0f, 0.5f};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = inputAsFile(data, size);
    Scene scene;
    try {
        loadRequiredScene(scene, path.c_str());
    } catch (const FatalReport&) {
        return 0;
    }
    scene.buildEdgeListsAll();
    scene.buildRayTreesAll();
    scene.bakeStaticLightingAll();
    scene.segmentHitsAnything(scene.currentCamera->eye, scene.currentCamera->target);
    for (float step : kFrameSteps)
        scene.update(step);
    return 0;
}
