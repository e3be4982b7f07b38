#include "scenes/neurones/neurones.h"

#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "effects/lens_flare.h"
#include "effects/picture_strips.h"
#include "effects/screen_layer.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/renderer_instance.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/neurones/neuro_text.h"
#include "scenes/neurones/neuro_words.h"
#include "scenes/neurones/neuron_sparks.h"
#include "scenes/timeline.h"
#include "timing/cue_scheduler.h"
#include "timing/show_times.h"

#include <iterator>

namespace {

const char* const kSceneFile = "Datas\\meshes\\neurones\\Neur_dem.u3d";
const char* const kMaterialFile = "Datas\\meshes\\neurones\\neuro.txm";
constexpr uint32_t kSceneTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;

// "NeuroHC": beats alternate the cue indices 0 and 1; the strip cues fall between them.
constexpr int kBeats = 7;
constexpr float kBeatPeriod = 2.888f;
constexpr float kFirstBeat = 2.8f;
constexpr float kFirstStrips = 4.244f;
constexpr int kCueBeatX = 0;
constexpr int kCueBeatY = 1;
constexpr int kCueFirstFragment = 2;
constexpr int kCuePlans = 8;
constexpr int kCueLastWindow = 13;
constexpr int kCueStrips = 14;
constexpr float kPlansCueTime = kPlansSetUp - kNeuronesCuesStart;
constexpr float kCueTimes[] = {5.2f,          6.0f,   6.6f,     7.1f,   8.1f,   8.2f,    // 2-7
                               kPlansCueTime, 22.04f, 22.1933f, 22.34f, 22.48f, 22.63f}; // 8-13

// Neurones' window from the Plans cue on: a share of the screen's width and height (edges
// truncated) around a centre given as a share of the screen, and the spinner's pulse. The
// shares keep the show's single-precision digits (0.79999995, not 0.8): the window's edges are
// truncated from them, and a pixel more or less would show.
struct Window {
    float widthShare, heightShare;
    float centreShareX, centreShareY; // centre pixel = (share × size − 1) / 2
    float spinnerSeconds;
};
// clang-format off
const Window kWindows[] = {
    {0.79999995f, 1.0f,        1.0f,  1.0f,  0.5f}, // 8: Plans starts around it
    {0.79999995f, 1.0f,        1.0f,  1.0f,  0.2f}, // 9
    {0.65f,       0.65f,       1.25f, 1.25f, 0.2f}, // 10: upper right (pixel y runs up)
    {0.65f,       0.65f,       0.75f, 1.25f, 0.2f}, // 11: upper left
    {0.65f,       0.65f,       1.25f, 0.75f, 0.2f}, // 12: lower right
    {0.39999998f, 0.39999998f, 1.0f,  1.0f,  0.2f}, // 13: small, in the middle
};
// clang-format on

constexpr int kStripCount = 400;
constexpr float kBarFadeInSeconds = 1.2f;
constexpr float kFlashSeconds = 2.5f;
constexpr uint32_t kSpinnerFlags = TextureFlags::Linear;
constexpr float kSpinnerTurn = -45.0f; // radians over the scene
constexpr float kSpinnerTurnSeconds = 22.8f;
constexpr float kBeatPulseSeconds = 1.0f;
constexpr float kBeatStripsSeconds = 1.5f;
constexpr float kStripCueLevel = 0.5f;
constexpr float kJoltReach = 500.0f;  // world units at full strength
constexpr float kJoltLoss = 1.0f / 8; // the share of the push lost at every camera update
constexpr float kNerveScroll = 0.5f;  // texture repeats per second of the clock

SceneState state;
NeuronesObjects o;

Vec3 row(const Matrix4& m, int i) { return {m.m[i][0], m.m[i][1], m.m[i][2]}; }

// The camera's callback: a beat pushes eye and target aside, and the push dies away.
void jolt(Camera& camera, float, int) {
    const Vec3 offset = row(camera.projection, 1) * (o.shakeY * kJoltReach) +
                        row(camera.projection, 0) * (o.shakeX * kJoltReach);
    camera.eye = camera.eye + offset;
    camera.target = camera.target + offset;
    o.shakeX -= o.shakeX * kJoltLoss;
    o.shakeY -= o.shakeY * kJoltLoss;
}

// Both the 2D layers (through the renderer, every frame) and the 3D picture follow it.
void useViewport(const Viewport& viewport) {
    o.viewport = viewport;
    o.network->currentCamera->viewport = viewport;
}

void useWindow(const Window& w) {
    const float width = static_cast<float>(screenWidth);
    const float height = static_cast<float>(screenHeight);
    Viewport v;
    v.right = static_cast<int32_t>(width * w.widthShare - 1.0f);
    v.bottom = static_cast<int32_t>(height * w.heightShare - 1.0f);
    v.scaleX = static_cast<float>(v.right) / 2.0f;
    v.scaleY = static_cast<float>(v.bottom) / 2.0f;
    v.centreX = (width * w.centreShareX - 1.0f) / 2.0f;
    v.centreY = (height * w.centreShareY - 1.0f) / 2.0f;
    useViewport(v);
    o.spinner->fadeAlpha(1.0f, 0.0f, w.spinnerSeconds);
}

void beat() {
    o.spinner->fadeAlpha(1.0f, 0.0f, kBeatPulseSeconds);
    o.strips->fadeLevel(1.0f, 0.0f, kBeatStripsSeconds);
    o.words->showNextCaption();
}

void neuronesCue(Cue*, float, int index, int) {
    if (!o.words) return; // the scene is gone
    if (index == kCueBeatX) {
        o.shakeX = 1.0f;
        beat();
    } else if (index == kCueBeatY) {
        o.shakeY = -1.0f;
        beat();
    } else if (index < kCuePlans) {
        o.words->startFragment(index - kCueFirstFragment);
    } else if (index <= kCueLastWindow) {
        if (index == kCuePlans) {
            startCrossOver(state, ShowScene::Plans);
            o.black->show();
        }
        useWindow(kWindows[index - kCuePlans]);
    } else if (index == kCueStrips) {
        o.spinner->fadeAlpha(1.0f, 0.0f, kBeatPulseSeconds);
        o.strips->fadeLevel(kStripCueLevel, 0.0f, kBeatStripsSeconds);
    }
}

void createCues() {
    CueList* cues = cueScheduler->createList("NeuroHC", kNeuronesCuesStart, kNeuronesEnd);
    for (int i = 0; i < kBeats; ++i)
        cueScheduler->addCue(cues, i & 1, kFirstBeat + static_cast<float>(i) * kBeatPeriod,
                             neuronesCue);
    for (int i = 0; i < kBeats; ++i)
        cueScheduler->addCue(cues, kCueStrips, kFirstStrips + static_cast<float>(i) * kBeatPeriod,
                             neuronesCue);
    for (int i = 0; i < static_cast<int>(std::size(kCueTimes)); ++i)
        cueScheduler->addCue(cues, kCueFirstFragment + i, kCueTimes[i], neuronesCue);
}

void createLayers() {
    o.flash = newScreenLayer({1, 1, 1, 1}, kBlendAlphaAdd);
    o.flash->fadeAlpha(1.0f, 0.0f, kFlashSeconds);
    o.black = newScreenLayer({0, 0, 0, 1}, kBlendNone); // opaque: it fills the window
    o.black->hide();
    // a square turning in the bottom-left corner, shown by the pulses of the cues
    o.spinner = new Layer2D("Datas\\meshes\\neurones\\roto_truc.jpg", kSpinnerFlags, 0, 0);
    Layer2D& s = *o.spinner;
    changeBlendMode(*s.material, kBlendAlphaAdd);
    s.rotationMode = 0;
    s.x = s.scaleX * s.baseWidth / 2;
    s.y = 1 - s.scaleY * s.baseHeight / 2;
    s.glideAngle(0.0f, kSpinnerTurn, kSpinnerTurnSeconds);
    s.alpha = 0.0f;
}

// The nerves' picture (the head of the material list) scrolls with the absolute clock.
void scrollNerves() {
    Material& nerves = *o.network->materials;
    nerves.texture1Offset[0] = 0.0f;
    nerves.texture1Offset[1] = static_cast<float>(state.lastReading * kNerveScroll);
    nerves.texture1Scale[0] = nerves.texture1Scale[1] = 1.0f;
}

} // namespace

SceneState& neuronesState() { return state; }
const NeuronesObjects& neuronesObjects() { return o; }

void neuronesLoad() {
    o.network = new Scene;
    loadRequiredScene(*o.network, kSceneFile);
    o.network->buildRayTreesAll();
    o.network->bakeStaticLightingAll();
    o.network->currentCamera->cameraCallback = jolt;
    o.network->loadMaterials(kMaterialFile, kSceneTextureFlags);
}

void neuronesSetUp(TaskList* list, int) {
    o.text = new NeuroText;
    o.text->bar.fadeAlpha(0.0f, 1.0f, kBarFadeInSeconds);
    o.flare = new LensFlare(*o.network, "MainL");
    o.sparks = new NeuronSparks(*o.network, o.flare->glow);
    o.words = new NeuroWords;
    createLayers();
    textureCache().uploadAll();
    o.strips = new PictureStrips(kStripCount);
    o.strips->level = Glide{}; // nothing until a cue
    o.shakeX = o.shakeY = 0.0f;
    beginSetUp(state, true);
    createCues();
    useViewport(viewportForScreen(screenWidth, screenHeight));
    enterMainLoop(list, ShowScene::Neurones);
}

void neuronesMainLoop(TaskList* list, int) {
    beginSceneFrame(state);
    runPrivateTasks(state); // Plans lies underneath
    // after Plans, which makes its own scenes current: the sparks draw through this camera
    setCurrentScene(o.network);
    const float seconds = static_cast<float>(state.frameSeconds);
    Renderer& r = renderer();
    r.pushViewport();
    r.viewState().viewport = o.viewport;
    o.black->draw(1.0f);
    o.text->update(seconds);
    scrollNerves();
    o.network->update(seconds * kAnimationFramesPerSecond);
    o.sparks->update(seconds);
    o.flare->update();
    o.words->update(seconds);
    o.strips->draw(seconds);
    drawThenHide(*o.flash, seconds);
    r.popViewport();
    o.spinner->draw(seconds); // over the whole screen
    endSceneFrame(state);
    endSceneOnTime(list, ShowScene::Neurones);
}

void neuronesRelease(TaskList* list, int) {
    releaseScene(state); // Plans' main loop goes with the private list
    destroy(o.flash);
    destroy(o.black);
    destroy(o.spinner);
    destroy(o.strips);
    destroy(o.network);
    destroy(o.text);
    destroy(o.flare);
    destroy(o.sparks);
    destroy(o.words);
    handOverToNext(list, ShowScene::Neurones);
}
