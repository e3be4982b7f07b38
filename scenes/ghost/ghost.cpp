#include "scenes/ghost/ghost.h"

#include "data/texture.h"
#include "data/texture_cache.h"
#include "engine/edge_list.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/ray_tree.h"
#include "engine/renderer_instance.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/ghost/inset_window.h"
#include "scenes/ghost/lightning_field.h"
#include "scenes/ghost/side_bars.h"
#include "scenes/timeline.h"
#include "timing/cue_scheduler.h"
#include "timing/show_times.h"

#include <cmath>

namespace {

constexpr uint32_t kSceneTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;

// Cue indices of "GhostHC" (one per inset window), their times and where each window sits:
// its height and its centre's height as shares of the screen's, to the show's own digits (the
// window's edges are truncated from them).
struct WindowCue {
    float time, height, centreHeight;
};
constexpr WindowCue kWindowCues[] = {
    {4.8f, 0.32083338f, 1.5041666f},
    {11.9f, 0.33958334f, 0.71458334f},
    {16.9f, 0.31249997f, 0.8458333f},
};
constexpr int kCueWithBars = 0;
constexpr float kWindowWidthShare = 0.375f;
constexpr float kOpeningSeconds = 1.0f, kShowingSeconds = 3.0f, kClosingSeconds = 1.0f;

constexpr float kPulsePerSecond = 3.0f;
constexpr Rgba kOutlineColour{0.3f, 0.3f, 0.7f, 1.0f};

SceneState state;
Scene* ghost = nullptr;
SceneObject* body = nullptr; // "corps", with its edge list
LightningField* lightning = nullptr;
SideBars* bars = nullptr;
std::vector<std::unique_ptr<InsetWindow>> windows;

// The body's blue outline (its silhouette as each camera sees it: every edge of the welded
// mesh would draw a wire cage) pulses with the sine of the time: while it shows, the body dims.
void drawBodyOutline() {
    if (!body || !body->edgeList || body->faces.empty()) return;
    const float b = std::sin(kPulsePerSecond * static_cast<float>(state.lastReading));
    if (b <= 0.0f) return;
    if (Material* skin = body->faces[0].material) {
        const float level = 1.0f - b / 2.0f;
        skin->colour = {level, level, level, 1.0f};
    }
    body->edgeList->setEdgeColours({kOutlineColour.r, kOutlineColour.g, kOutlineColour.b, b});
    Renderer& r = renderer();
    r.beginLines(kBlendAlphaAdd, 0, 1);
    body->edgeList->drawEdges(kEdgesSilhouette, nullptr);
    r.endBatch();
}

void drawEclairs(float, int) {
    lightning->draw();
    drawBodyOutline();
}

// Camera02's viewport for a window: the right half of the screen, a third of its height.
void placeInsetCamera(Camera& camera, const WindowCue& cue) {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    Viewport& v = camera.viewport;
    v.right = static_cast<int32_t>(w * kWindowWidthShare - 1.0f);
    v.bottom = static_cast<int32_t>(h * cue.height - 1.0f);
    v.scaleX = static_cast<float>(v.right) / 2.0f;
    v.scaleY = static_cast<float>(v.bottom) / 2.0f;
    v.centreX = (1.5f * w - 1.0f) * 0.5f;
    v.centreY = (h * cue.centreHeight - 1.0f) * 0.5f;
}

void ghostCue(Cue*, float, int index, int) {
    if (!lightning || index < 0 || index >= static_cast<int>(std::size(kWindowCues))) return;
    Camera* inset = ghost->findCamera("Camera02");
    if (!inset) return;
    placeInsetCamera(*inset, kWindowCues[index]);
    windows.insert(windows.begin(),
                   std::make_unique<InsetWindow>(*ghost, *inset, kOpeningSeconds, kShowingSeconds,
                                                 kClosingSeconds));
    if (index == kCueWithBars) bars->show();
}

} // namespace

SceneState& ghostState() { return state; }
Scene* ghostScene() { return ghost; }
LightningField* ghostLightning() { return lightning; }
SideBars* ghostSideBars() { return bars; }
const std::vector<std::unique_ptr<InsetWindow>>& ghostWindows() { return windows; }

void ghostLoad() {
    ghost = new Scene;
    loadRequiredScene(*ghost, "Datas\\meshes\\Ghost\\Gis13.u3d");
    ghost->bakeStaticLightingAll();
    ghost->selectCamera("Camera01");
    ghost->view.sortTransparent = 0;
    body = nullptr;
    for (SceneObject* o = ghost->objects; o; o = o->nextSibling) {
        if (o->name == "corps") {
            body = o;
            o->edgeList = buildEdgeList(*o);
        } else if (o->name != "eau") {
            o->rayTree = buildRayTree(*o);
        }
    }
    ghost->loadMaterials("Datas\\meshes\\Ghost\\gis02.txm", kSceneTextureFlags);
}

void ghostSetUp(TaskList* list, int) {
    ghost->addCallback("Eclairs", drawEclairs);
    lightning = new LightningField(*ghost);
    windows.clear();
    bars = new SideBars;
    textureCache().uploadAll();
    CueList* cues = cueScheduler->createList("GhostHC", kGhostSetUp, kGhostEnd);
    for (int i = 0; i < static_cast<int>(std::size(kWindowCues)); ++i)
        cueScheduler->addCue(cues, i, kWindowCues[i].time, ghostCue);
    beginSetUp(state, false);
    enterMainLoop(list, ShowScene::Ghost);
}

void ghostMainLoop(TaskList* list, int) {
    beginSceneFrame(state);
    const float seconds = static_cast<float>(state.frameSeconds);
    lightning->update(static_cast<float>(state.lastReading), seconds);
    ghost->update(seconds * kAnimationFramesPerSecond); // its callback draws glows, sparks, outline
    for (auto& window : windows)
        window->update(seconds);
    bars->update(seconds);
    endSceneFrame(state);
    endSceneOnTime(list, ShowScene::Ghost);
}

void ghostRelease(TaskList* list, int) {
    releaseScene(state);
    windows.clear();
    destroy(bars);
    destroy(ghost); // with the bolts' ribbons
    body = nullptr;
    destroy(lightning);
    handOverToNext(list, ShowScene::Ghost); // no cross-over: Couple's set-up runs in this pass
}
