/*
 * Runs the closing scene from load to release around one shared object, `finale`. finalCue starts
 * ramps and overlays at their times; finalMainLoop advances the ramps, sets the title's opacity
 * and updates both 3D scenes, whose callbacks cartoon and volumel read the ramps and clockReading
 * to add lines, sparks and shafts. The order matters: finalSetUp needs the scenes made by
 * finalLoad, and the callbacks need the sparks and the shaft material made by finalSetUp, so
 * neither scene may be updated before it.
 */
#include "scenes/final/final.h"

#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/effect_material.h"
#include "effects/film_noise.h"
#include "engine/edge_list.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/final/end_overlays.h"
#include "scenes/final/title_sparks.h"
#include "scenes/timeline.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"
#include "timing/show_times.h"

#include <cmath>

namespace {

// The show's end, in single precision as the end test has always compared it.
constexpr float kEnd = kShowSeconds;
// The balls' animation runs at a fifth of the usual speed.
constexpr float kBallsFramesPerSecond = kAnimationFramesPerSecond / 5.0f;
constexpr uint32_t kSceneTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr uint32_t kShaftTextureFlags = TextureFlags::Repeat | TextureFlags::Linear;

// Cue indices of "FinalHC".
enum FinalCue : int {
    kCueOutlines = 0,
    kCuePulse = 1,
    kCueLight = 2,
    kCueSettle = 3,
    kCueAddress = 4,
    kCueScroll = 5,
    kCueBlack = 6,
};
constexpr float kScrollSeconds = 15.0f;
constexpr float kBlackSeconds = 5.2f;
// The seconds each ramp takes from 0 to 1.
constexpr float kOutlinesRampSeconds = 5.0f;
constexpr float kPulseRampSeconds = 8.0f;
constexpr float kLightRampSeconds = 4.0f;
constexpr float kSettleRampSeconds = 4.0f;

// The title's outlines and the light shafts.
constexpr float kTitleOpacity = 0.7f;
constexpr Rgba kOutlineColour{0.3f, 0.3f, 0.7f, 1.0f};
constexpr float kLightDepth = 1500.0f;
constexpr float kShaftLength = 500.0f;
constexpr uint32_t kBallOptions = 0; // unlit, out of segment tests, boxes and normals as loaded

SceneState state;
FinalObjects finale;
double clockReading = 0.0; // the Clock at this frame, for the scene callbacks

// Title callback: the outlines, flickering at a random phase every frame, then the sparks.
void cartoon(float, int) {
    const float outlines = finale.outlines.value;
    if (outlines > 0.0f) {
        const float r = showRandUnit();
        Rgba colour = kOutlineColour;
        // One phase serves every object in this frame, so the outlines flicker together. fabs
        // folds the cosine's negative half up, keeping the alpha between 0 and the ramp's value.
        colour.a = std::fabs(outlines * static_cast<float>(std::cos(2.0 * clockReading + r)));
        renderer().beginLines(kBlendAlphaAdd, 0, 0);
        for (SceneObject* o = finale.title->objects; o; o = o->nextSibling) {
            if (!o->edgeList) continue;
            o->edgeList->setEdgeColours(colour);
            o->edgeList->drawEdges(kEdgesAll, nullptr);
        }
        renderer().endBatch();
    }
    // Outside the outline test and its batch: the sparks do not wait for the outlines' cue, have
    // their own fade and open a batch of their own.
    finale.sparks->draw(static_cast<float>(state.frameSeconds));
}

// Balls callback: quads pulled out of the balls' edges away from a light point wandering
// behind them, drawn once they are all submitted.
void volumel(float, int) {
    const float light = finale.light.value;
    const Camera* camera = finale.balls->currentCamera;
    if (light <= 0.0f || !camera) return;
    const double t = clockReading;
    // Each coordinate stays between 0.3 and 0.7 of the screen, and the different rates, 0.6 and
    // 0.5, make the path drift instead of circling.
    const Vec3 point = camera->screenToWorld(
        static_cast<float>(0.5 + 0.2 * std::cos(0.6 * t)),
        static_cast<float>(0.5 + 0.2 * std::sin(0.5 * t + 0.123)), kLightDepth);
    Material& shafts = *finale.shafts->material;
    // The sum swings between 0.3 and 0.9, so at full light the alpha stays between 0.15 and 0.45.
    shafts.colour.a = static_cast<float>(0.6 + 0.3 * std::sin(0.9 * t)) * light * 0.5f;
    for (SceneObject* o = finale.balls->objects; o; o = o->nextSibling) {
        if (!o->edgeList) continue;
        o->edgeList->pullPoint = point;
        o->edgeList->pullLength = kShaftLength;
        o->edgeList->drawEdges(kEdgesExtruded, &shafts);
    }
    renderer().flush();
    renderer().releaseFrame();
}

void finalCue(Cue*, float, int index, int) {
    // The overlays exist only from set-up to release; a cue arriving outside that span is dropped.
    if (!finale.overlays) return;
    switch (index) {
    case kCueOutlines:
        finale.outlines.start(0.0f, 1.0f, kOutlinesRampSeconds);
        break;
    case kCuePulse:
        finale.pulse.start(0.0f, 1.0f, kPulseRampSeconds);
        break;
    case kCueLight:
        finale.light.start(0.0f, 1.0f, kLightRampSeconds);
        break;
    case kCueSettle:
        finale.titleBase.start(0.0f, 1.0f, kSettleRampSeconds);
        break;
    case kCueAddress:
        finale.overlays->showAddress();
        break;
    case kCueScroll:
        finale.overlays->startScroll(kScrollSeconds);
        break;
    case kCueBlack:
        finale.overlays->fadeToBlack(kBlackSeconds);
        break;
    default:
        break;
    }
}

void createCues() {
    CueList* cues = cueScheduler->createList("FinalHC", kFinalSetUp, kFinalCuesEnd);
    cueScheduler->addCue(cues, kCueOutlines, 5.0f, finalCue);
    cueScheduler->addCue(cues, kCuePulse, 7.0f, finalCue);
    cueScheduler->addCue(cues, kCueLight, 5.0f, finalCue);
    // Settling begins six seconds into the eight-second pulse ramp, so the two overlap.
    cueScheduler->addCue(cues, kCueSettle, 13.0f, finalCue);
    cueScheduler->addCue(cues, kCueAddress, 16.0f, finalCue);
    cueScheduler->addCue(cues, kCueScroll, 17.0f, finalCue);
    cueScheduler->addCue(cues, kCueBlack, 27.0f, finalCue);
}

} // namespace

SceneState& finalState() { return state; }
const FinalObjects& finalObjects() { return finale; }

float finalTitleOpacity(float pulse, float base, double t) {
    // The sine's period is half a second; the shift and the halving bring it into 0 to 1.
    const auto wave = static_cast<float>((std::sin(4.0 * kPi * t) + 1.0) / 2.0);
    // The base ramp lifts the floor of the pulse: with pulse 1 and base 0.5 the result swings
    // between 0.35 and 0.7, and with base 1 the wave drops out and it stays at 0.7.
    return kTitleOpacity * (base + (1.0f - base) * pulse * wave);
}

void finalLoad() {
    finale.title = new Scene;
    loadRequiredScene(*finale.title, "Datas\\meshes\\Final\\titre.u3d");
    finale.title->buildEdgeListsAll();
    finale.title->addCallback("cartoon", cartoon);
    finale.balls = new Scene;
    loadRequiredScene(*finale.balls, "Datas\\meshes\\Final\\boules.u3d");
    finale.balls->buildEdgeListsAll();
    finale.balls->addCallback("volumel", volumel);
    for (SceneObject* o = finale.balls->objects; o; o = o->nextSibling)
        o->options = kBallOptions;
}

void finalSetUp(TaskList* list, int) {
    finale.title->loadMaterials("Datas\\meshes\\Final\\titre.txm", kSceneTextureFlags);
    finale.balls->loadMaterials("Datas\\meshes\\Final\\boules.txm", kSceneTextureFlags);
    finale.sparks = new TitleSparks(*finale.title);
    finale.shafts = new EffectMaterial({"Datas\\meshes\\Final\\degrad.jpg", kShaftTextureFlags,
                                        nullptr, "Plam", kBlendAlphaAdd, false});
    finale.noise = new FilmNoise;
    finale.overlays = new EndOverlays;
    // Placed after the materials and effects above, so that the pictures they ask for are
    // included.
    textureCache().uploadAll();
    createCues();
    beginSetUp(state, true); // its private list is never run
    // A repeated set-up begins with fresh ramps, not with the last values of an earlier run.
    finale.outlines = finale.pulse = finale.light = finale.titleBase = Glide{};
    enterMainLoop(list, ShowScene::Final);
}

void finalMainLoop(TaskList*, int) {
    beginSceneFrame(state);
    // Set before the scene updates below, since their callbacks take the time from here.
    clockReading = state.lastReading;
    const float seconds = static_cast<float>(state.frameSeconds);
    // Advanced before use, so the opacity and both callbacks see the same ramp values in a frame.
    for (Glide* ramp : {&finale.outlines, &finale.pulse, &finale.light, &finale.titleBase})
        ramp->advance(seconds);
    // the head of the material list is the title's material
    finale.title->materials->colour.a =
        finalTitleOpacity(finale.pulse.value, finale.titleBase.value, clockReading);
    finale.balls->update(seconds * kBallsFramesPerSecond);     // its callback adds the shafts
    finale.title->update(seconds * kAnimationFramesPerSecond); // its callback, outlines and sparks
    finale.noise->draw(seconds);
    finale.overlays->draw(seconds);
    endSceneFrame(state);
    if (showTime() >= kEnd) showRunning = false; // instead of adding a task
}

void finalRelease(TaskList*, int) {
    releaseScene(state);
    destroy(finale.shafts);
    destroy(finale.noise);
    destroy(finale.overlays);
    destroy(finale.title);
    destroy(finale.balls);
    // Each spark keeps a pointer to an object of the title, destroyed above; from there on the
    // sparks may only be destroyed, not drawn.
    destroy(finale.sparks);
}
