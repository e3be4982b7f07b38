/*
 * Runs the scene from loading to release, with timed cues steering it between frames. Set-up
 * builds the drawing objects and the cue list. The cues then change shared values in `plans` (the
 * reverse glide, the spinner's impulse, the level's speed) or create the credits, and the main
 * loop turns these into a picture each frame. Oeil's cue starts the fall of `plans.level`, which
 * fade writes into the materials while the bands and the line take it as their alpha. Load,
 * set-up, main loop and release must follow in that order, since each uses what the one before
 * made.
 */
#include "scenes/plans/plans.h"

#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/plans/caption_set.h"
#include "scenes/plans/clock_spinner.h"
#include "scenes/plans/credits.h"
#include "scenes/plans/plane_drift.h"
#include "scenes/plans/reverse_view.h"
#include "scenes/timeline.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"
#include "timing/show_times.h"

#include <cmath>

namespace {

constexpr uint32_t kSceneTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr uint32_t kBandFlags = TextureFlags::Linear;
// Repeat goes with the line's texture window, which runs to 100 across and needs coordinates past
// 1 to wrap.
constexpr uint32_t kLineFlags = TextureFlags::Repeat | TextureFlags::Linear;
constexpr float kCorridorFramesPerSecond = 2.0f * kAnimationFramesPerSecond; // double speed
constexpr float kLayerSeconds = 1.0f; // bands and line have no glides: any step draws them

// Cue indices of "PlansHC".
constexpr int kCueReverseIn = 0;
constexpr int kCueReverseHalf = 1;
constexpr int kCueCredits = 2;
constexpr int kCueReverseOut = 8;
constexpr int kCueOeil = 9;
constexpr int kCueBeatUp = 11;
constexpr int kCueBeatDown = 12;
constexpr int kCreditCues[] = {3, 4, 13, 5, 6, 7, 10, 14};
// Paired by position with kCreditCues, so both arrays must keep the same length: index 13, third
// in the list, fires at 6.646 s.
constexpr float kCreditCueTimes[] = {3.124f,  4.844f,  6.646f,  8.284f,
                                     10.004f, 11.724f, 12.584f, 14.304f};
constexpr int kBeats = 20;
constexpr float kFirstBeat = 1.404f;
constexpr float kBeatSeconds = 0.86f;
// Cue times count from the start of the list, so the show time of Oeil's set-up is made relative
// here.
constexpr float kCueOeilTime = kOeilSetUp - kPlansCuesStart;
// 1 to 0 over the 4.81 s left after the cue, as the show has always rounded it: the level is
// not quite 0 at the end.
constexpr float kFadeOutSpeed = -0.2079f;

struct ReverseCue {
    int index;
    float time, level, seconds;
};
constexpr ReverseCue kReverseCues[] = {{kCueReverseIn, 1.8f, 1.0f, 2.5f},
                                       {kCueReverseHalf, 4.4f, 0.5f, 0.5f},
                                       {kCueReverseIn, 8.0f, 1.0f, 2.5f},
                                       {kCueReverseOut, 12.0f, 0.0f, 2.5f}};

SceneState state;
PlansObjects plans;
bool portraitsOn = false;

void startReverse(int index) {
    // The first row with the index wins. kCueReverseIn stands twice in the table, at 1.8 s and 8.0
    // s, so its two rows must keep the same level and duration.
    for (const ReverseCue& c : kReverseCues) {
        if (c.index != index) continue;
        plans.reverse->glide(c.level, c.seconds);
        return;
    }
}

void createCredits() {
    plans.credits = makeCredits();
    // The option is read when the cue fires; without it plans.portraits stays null and the main
    // loop skips it.
    if (portraitsOn) plans.portraits = makePortraits();
    textureCache().uploadAll();
}

// From Oeil's set-up the whole scene adds itself over Oeil with a falling level.
void startFadeOut() {
    plans.levelSpeed = kFadeOutSpeed;
    // Opaque drawing would not show the alpha that fade writes, so these materials need a blending
    // mode for the falling level to be seen.
    for (Material* m = plans.corridor->materials; m; m = m->next)
        if (m->blendMode == kBlendNone) changeBlendMode(*m, kBlendAlphaAdd);
    if (Material* hand = plans.clock->findMaterial("APE")) changeBlendMode(*hand, kBlendAlpha);
    startCrossOver(state, ShowScene::Oeil);
}

void plansCue(Cue*, float, int index, int) {
    // Before loading and after release there is no corridor, and a cue that fires then must touch
    // nothing.
    if (!plans.corridor) return;
    switch (index) {
    case kCueReverseIn:
    case kCueReverseHalf:
    case kCueReverseOut:
        startReverse(index);
        break;
    case kCueCredits:
        createCredits();
        break;
    case kCueBeatUp:
        plans.spinner->impulse = 1.0f;
        break;
    case kCueBeatDown:
        plans.spinner->impulse = -1.0f;
        break;
    case kCueOeil:
        startFadeOut();
        break;
    default:
        playCreditCue(index, plans.credits, plans.portraits);
        break;
    }
}

void createCues() {
    CueList* cues = cueScheduler->createList("PlansHC", kPlansCuesStart, kPlansEnd);
    for (const ReverseCue& c : kReverseCues)
        cueScheduler->addCue(cues, c.index, c.time, plansCue);
    cueScheduler->addCue(cues, kCueCredits, kFirstBeat, plansCue);
    for (size_t i = 0; i < std::size(kCreditCues); ++i)
        cueScheduler->addCue(cues, kCreditCues[i], kCreditCueTimes[i], plansCue);
    // Even beats give an impulse of 1, odd ones -1: beat 0 at 1.404 s, beat 1 at 2.264 s, and the
    // last, beat 19, at 1.404 + 19 * 0.86 = 17.744 s.
    for (int i = 0; i < kBeats; ++i) {
        const float time = kFirstBeat + kBeatSeconds * static_cast<float>(i);
        cueScheduler->addCue(cues, i % 2 == 0 ? kCueBeatUp : kCueBeatDown, time, plansCue);
    }
    cueScheduler->addCue(cues, kCueOeil, kCueOeilTime, plansCue);
}

// The level written into the scenes' materials: the corridor's alphas; the clock's darkening
// parts lose their colour as a running product of the levels, its other parts their alpha.
void fade(float seconds) {
    plans.level += plans.levelSpeed * seconds;
    if (plans.level < 0.0f) plans.level = 0.0f;
    for (Material* m = plans.corridor->materials; m; m = m->next)
        m->colour.a = plans.level;
    for (Material* m = plans.clock->materials; m; m = m->next) {
        // The factor builds up from frame to frame: levels of 0.9 and then 0.8 leave 0.72 of the
        // colour. While the level is 1 the colour stays as it was.
        if (m->blendMode == kBlendInverseMultiply) {
            m->colour.r *= plans.level;
            m->colour.g *= plans.level;
            m->colour.b *= plans.level;
        } else {
            m->colour.a = plans.level;
        }
    }
}

// The sweeping line, twice: its heights and brightness follow the clock's reading.
void drawScanLines(double reading) {
    Layer2D& line = *plans.scanLine;
    const float twice = static_cast<float>(2.0 * reading);
    const float once = static_cast<float>(reading);
    const float slow = static_cast<float>(0.79 * reading);
    // Heights run from -0.3 to 1.3, so the line spends part of each swing off the screen. One
    // layer serves both drawings, so height and alpha are set anew before each draw.
    line.y = std::sin(twice) * 0.8f + 0.5f;
    line.alpha = std::fabs(std::cos(once)) * plans.level;
    line.draw(kLayerSeconds);
    line.y = std::cos(twice) * 0.8f + 0.5f;
    line.alpha = std::fabs(std::sin(slow)) * plans.level;
    line.draw(kLayerSeconds);
}

void createBands() {
    Layer2D* top = new Layer2D("Datas\\meshes\\Plans\\bluefond.jpg", kBandFlags, 512, 128);
    plans.bandTop = top;
    changeBlendMode(*top->material, kBlendInverseMultiply);
    top->setDisplayWidth(1.0f);
    top->setDisplayHeight(0.33333334f);
    top->placeCorner(0.0f, 0.0f);

    Layer2D* bottom = new Layer2D;
    plans.bandBottom = bottom;
    // Only the texture window and the position are set after the copy, so the top band's mode and
    // size must be settled before it.
    bottom->copyFrom(*top);
    bottom->setTextureWindow(0.0f, 1.0f, 1.0f, 0.0f); // upside down
    bottom->x = 0.5f;
    // y is the layer's centre: at a height of one third, half is 0.1667 and y becomes 0.8333,
    // which puts the lower edge at 1.
    bottom->y = 1.0f - bottom->scaleY * bottom->baseHeight * 0.5f;

    Layer2D* line = new Layer2D("Datas\\meshes\\Plans\\ligne.jpg", kLineFlags, 0, 0);
    plans.scanLine = line;
    changeBlendMode(*line->material, kBlendAlphaAdd);
    line->setTextureWindow(0.0f, 100.0f, 0.0f, 1.0f); // the dash repeated across
    line->setDisplayWidth(1.0f);
    line->x = 0.5f;
    line->y = 0.5f;
}

} // namespace

SceneState& plansState() { return state; }
const PlansObjects& plansObjects() { return plans; }
void plansSetPortraits(bool on) { portraitsOn = on; }

void plansLoad() {
    plans.corridor = new Scene;
    loadRequiredScene(*plans.corridor, "Datas\\meshes\\Plans\\Plans1.u3d");
    plans.corridor->view.sortTransparent = 0;
    plans.clock = new Scene;
    loadRequiredScene(*plans.clock, "Datas\\meshes\\Plans\\clock.u3d");
    plans.clock->view.sortTransparent = 0;
}

void plansSetUp(TaskList* list, int) {
    plans.corridor->loadMaterials("Datas\\meshes\\Plans\\Plans.txm", kSceneTextureFlags);
    // PlaneDrift picks its planes by the material of their first face, so the materials are loaded
    // first.
    plans.drift = new PlaneDrift(*plans.corridor);
    plans.reverse = new ReverseView(*plans.corridor);
    plans.clock->loadMaterials("Datas\\meshes\\Plans\\clock.txm", kSceneTextureFlags);
    plans.spinner = new ClockSpinner(*plans.clock);
    createBands();
    textureCache().uploadAll();
    createCues();
    // Creates the private list that startCrossOver needs later; without one, Oeil's cue would add
    // no set-up.
    beginSetUp(state, true);
    plans.level = 1.0f;
    plans.levelSpeed = 0.0f;
    enterMainLoop(list, ShowScene::Plans);
}

void plansMainLoop(TaskList* list, int) {
    beginSceneFrame(state);
    runPrivateTasks(state); // Oeil lies underneath
    const float seconds = static_cast<float>(state.frameSeconds);
    // The level must be written before the corridor is drawn, because ReverseView::update leaves
    // the corridor's alphas at 1 whenever it has drawn.
    fade(seconds);
    plans.drift->update(seconds);
    plans.corridor->update(seconds * kCorridorFramesPerSecond);
    drawScanLines(state.lastReading);
    // each band is drawn with the level of the frame before
    plans.bandTop->draw(kLayerSeconds);
    plans.bandTop->alpha = plans.level;
    plans.bandBottom->draw(kLayerSeconds);
    plans.bandBottom->alpha = plans.level;
    plans.spinner->update(state.lastReading);
    plans.clock->update(seconds * kAnimationFramesPerSecond);
    plans.reverse->update(seconds);
    if (plans.credits) plans.credits->update(seconds);
    if (plans.portraits) plans.portraits->update(seconds);
    endSceneFrame(state);
    endSceneOnTime(list, ShowScene::Plans);
}

void plansRelease(TaskList* list, int) {
    releaseScene(state); // Oeil's main loop goes with the private list
    destroy(plans.bandTop);
    destroy(plans.bandBottom);
    destroy(plans.scanLine);
    destroy(plans.credits);
    destroy(plans.portraits);
    destroy(plans.corridor); // the camera "Yap" with it
    // ReverseView refers to the corridor and its camera but frees neither, so it can go after
    // them.
    destroy(plans.reverse);
    destroy(plans.drift);
    destroy(plans.clock);
    destroy(plans.spinner);
    handOverToNext(list, ShowScene::Plans);
}
