/*
 * Builds the nebula, its rays, words, opening fade and white flash, and plays them from one cue
 * list. The set-up creates everything hidden or waiting; the cues then show or start single
 * pieces, and the main loop draws them in layers. Particles, rays and explosion are drawn inside
 * the 3D scene's update through callbacks and count time in frames, while words, flash and opening
 * fade count seconds. The file-level pointers are shared by the set-up, cues, callbacks and
 * release.
 */
#include "scenes/nebuleuse/nebuleuse.h"

#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "effects/screen_layer.h"
#include "engine/material.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/nebuleuse/nebula_particles.h"
#include "scenes/nebuleuse/nebula_rays.h"
#include "scenes/nebuleuse/nebula_words.h"
#include "scenes/nebuleuse/opening_fade.h"
#include "scenes/timeline.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"
#include "timing/show_times.h"

namespace {

constexpr uint32_t kSceneTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr float kRaysFadeInSeconds = 2.5f;
constexpr float kOpeningFadeSeconds = 8.0f;

// Cue indices of "NebuHC" and their times.
constexpr int kCueRays = 0;
constexpr int kCueWhite = 1;
constexpr int kCueExplosion = 2;
constexpr int kCueFirstWord = 3;
// The first index after the nineteen words, which take 3 to 21; nebuleuseCue does nothing for it.
constexpr int kCueSilent = 22;
// Entry i starts row i of the fragment table in nebula_words.cpp, so both must keep the same
// order.
constexpr float kWordCueTimes[kNebulaWordCount] = {
    7.9f,  9.26f, 9.7f,  13.558f, 15.0f,  16.0f, 16.446f, 17.7f,  19.2f, 19.7f,
    20.3f, 21.6f, 22.0f, 25.0f,   25.25f, 26.0f, 27.0f,   27.26f, 27.8f};

constexpr float kWhiteSeconds = 1.0f;
constexpr float kExplosionFrames = 3.0f * kAnimationFramesPerSecond;
constexpr float kExplosionFadeShare = 0.7f;
constexpr float kExplosionScaleFrom = 0.5f;
constexpr float kExplosionScaleTo = 4.0f;

SceneState state;
Scene* nebula = nullptr;
NebulaParticles* particles = nullptr;
NebulaRays* rays = nullptr;
NebulaWords* words = nullptr;
OpeningFade* openingFade = nullptr;
Layer2D* flash = nullptr;

void drawParticles(float frames, int) { particles->draw(frames); }
void drawRays(float frames, int) { rays->draw(frames); }

void startWhite() {
    flash->show();
    // Transparent from the start, so that showing the layer does not flash white before the fade
    // begins.
    flash->material->colour = {1.0f, 1.0f, 1.0f, 0.0f};
    coverScreen(*flash, kBlendAlpha);
    flash->fadeAlpha(0.0f, 1.0f, kWhiteSeconds);
}

// The explosion is drawn from the particles' scene callback: its durations are in frames.
void startExplosion() {
    Layer2D& explosion = *particles->explosion;
    explosion.show();
    changeBlendMode(*explosion.material, kBlendAdd);
    // Full opacity comes after 70 percent of the growth, 2.1 of its 3 s; with the cue at 28 s that
    // is about 30.1 s.
    explosion.fadeAlpha(0.0f, 1.0f, kExplosionFrames * kExplosionFadeShare);
    explosion.glideScale(kExplosionScaleFrom, kExplosionScaleTo, kExplosionFrames);
}

void nebuleuseCue(Cue*, float, int index, int) {
    // The cues live in the scheduler, not in the scene, so one may fire while the scene's objects
    // do not exist.
    if (!nebula) return;
    switch (index) {
    case kCueRays:
        // callbacks run head first: from now on the rays are drawn before the particles
        nebula->addCallback("Rayon", drawRays);
        break;
    case kCueWhite:
        startWhite();
        break;
    case kCueExplosion:
        startExplosion();
        break;
    default:
        if (index >= kCueFirstWord && index < kCueFirstWord + kNebulaWordCount) {
            // Index 3 starts word 0 and index 21 word 18.
            words->start(index - kCueFirstWord);
        }
        break;
    }
}

void fondu(TaskList* list, int) {
    // The step that returns false has still drawn its frame; after it the task removes itself, so
    // step() is not called with its time used up.
    if (!openingFade->step(static_cast<float>(state.frameSeconds))) list->killCurrent();
}

void createCues() {
    CueList* cues = cueScheduler->createList("NebuHC", 0.0f, kNebuleuseCuesEnd);
    cueScheduler->addCue(cues, kCueRays, 27.0f, nebuleuseCue);
    cueScheduler->addCue(cues, kCueWhite, 29.7f, nebuleuseCue);
    cueScheduler->addCue(cues, kCueExplosion, 28.0f, nebuleuseCue);
    for (int i = 0; i < kNebulaWordCount; ++i) {
        cueScheduler->addCue(cues, kCueFirstWord + i, kWordCueTimes[i], nebuleuseCue);
    }
    cueScheduler->addCue(cues, kCueSilent, 29.0f, nebuleuseCue);
}

} // namespace

SceneState& nebuleuseState() { return state; }

Scene* nebuleuseScene() { return nebula; }
NebulaParticles* nebuleuseParticles() { return particles; }
NebulaWords* nebuleuseWords() { return words; }
Layer2D* nebuleuseFlash() { return flash; }

void nebuleuseSetUp(TaskList* list, int) {
    nebula = new Scene;
    loadRequiredScene(*nebula, "Datas\\meshes\\nebuleuse\\sc1.u3d");
    nebula->loadMaterials("Datas\\meshes\\nebuleuse\\sc1.txm", kSceneTextureFlags);
    particles = new NebulaParticles("Datas\\meshes\\nebuleuse\\particul.jpg",
                                    "Datas\\meshes\\nebuleuse\\Exparticul.jpg");
    nebula->addCallback("Nebuleuse", drawParticles);
    rays = new NebulaRays(kRaysFadeInSeconds);
    words = new NebulaWords;
    openingFade = new OpeningFade(kOpeningFadeSeconds);
    flash = new Layer2D;
    flash->hide();
    // Placed after the objects above, so that the pictures they load are already in the cache.
    textureCache().uploadAll();
    createCues();
    // Provides the private task list that the opening fade is added to on the next line.
    beginSetUp(state, true);
    state.privateTasks->add("Fondu", fondu);
    enterMainLoop(list, ShowScene::Nebuleuse);
    // no first-frame step: the first frame is measured from the end of the set-up
    state.firstFrame = false;
    state.lastReading = demoClock.now();
}

void nebuleuseMainLoop(TaskList* list, int) {
    beginSceneFrame(state);
    const float seconds = static_cast<float>(state.frameSeconds);
    nebula->update(seconds * kAnimationFramesPerSecond); // its callbacks draw rays and particles
    // The order of drawing is the order of the layers: the words lie over the nebula, and the
    // white flash covers both.
    words->update(seconds);
    flash->draw(seconds);
    runPrivateTasks(state); // the opening fade lies on top of everything
    endSceneFrame(state);
    endSceneOnTime(list, ShowScene::Nebuleuse);
}

void nebuleuseRelease(TaskList* list, int) {
    // From here on nebula->update must not run, because its callbacks reach the rays and particles
    // through the pointers cleared below.
    releaseScene(state);
    destroy(flash);
    destroy(words);
    destroy(openingFade);
    destroy(rays);
    destroy(particles);
    destroy(nebula);
    handOverToNext(list, ShowScene::Nebuleuse);
}
