// The engine's one Renderer and the operations the scene graph reaches it through.

#include "engine/renderer_instance.h"

#include "engine/engine.h"
#include "engine/pipeline.h"

namespace {

// Null before createRenderer and after destroyRenderer; the calls below that forward to it make no
// test, so they belong between the two.
Renderer* theRenderer = nullptr;

} // namespace

Renderer& renderer() { return *theRenderer; }
bool hasRenderer() { return theRenderer != nullptr; }

// Takes its size from the global screen dimensions, which must be set beforehand.
void createRenderer(int sortedCapacity) {
    delete theRenderer;
    theRenderer = new Renderer(static_cast<uint32_t>(sortedCapacity), screenWidth, screenHeight);
}

void destroyRenderer() {
    delete theRenderer;
    theRenderer = nullptr;
}

void registerMaterial(Material& material) { theRenderer->registerMaterial(material); }
// Counts a further user without registering a material; null is ignored.
void addBucketUser(RenderBucket* bucket) {
    if (bucket) ++bucket->userCount;
}
void pushRendererView() { theRenderer->pushViewport(); }
void setRendererView(const ViewState& view) { theRenderer->setViewState(view); }
void popRendererView() { theRenderer->popViewport(); }
void flushRenderer() { theRenderer->flush(); }
void releaseRendererFrame() { theRenderer->releaseFrame(); }
