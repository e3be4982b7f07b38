#include "scenes/lettres/lettres.h"

#include "data/archive_manager.h"
#include "data/file_loaders.h"
#include "data/texture_cache.h"
#include "effects/black_layer.h"
#include "effects/film_noise.h"
#include "effects/layer2d.h"
#include "effects/picture_strips.h"
#include "engine/material.h"
#include "engine/renderer_instance.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/lettres/zoom_blur.h"
#include "scenes/multi/multi.h"
#include "timing/cue_scheduler.h"

namespace {

constexpr float kStart = 138.98f;
constexpr float kEnd = 164.836f;
constexpr uint32_t kTextureFlags = 34;
constexpr uint32_t kAddressTextureFlags = 2;
constexpr int kStripCount = 250;
// The letters' material is drawn eight times per frame: eight eighths make one picture.
constexpr float kLetterAlpha = 0.125f;
const Rgb kAmbient{0.2f, 0.2f, 0.5f};
// Letters play at 60 animation frames per second, all eight drawings together.
constexpr float kFramesPerSecond = 60.0f;
constexpr float kLetterSpread = 4.0f; // degrees of field of view between drawings
constexpr float kAllSpread = 2.0f;
constexpr float kFlightSeconds = 0.45f;
constexpr float kFinalFlightSeconds = 1.5f;
constexpr float kAddressSlideSeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;

const char* const kLetterFiles[kLetterCount] = {
    "Datas\\meshes\\Lettres\\Z.u3d",  "Datas\\meshes\\Lettres\\U.u3d",
    "Datas\\meshes\\Lettres\\M.u3d",  "Datas\\meshes\\Lettres\\A.u3d",
    "Datas\\meshes\\Lettres\\R.u3d",  "Datas\\meshes\\Lettres\\O.u3d",
    "Datas\\meshes\\Lettres\\B.u3d",  "Datas\\meshes\\Lettres\\R2.u3d",
    "Datas\\meshes\\Lettres\\E.u3d",  "Datas\\meshes\\Lettres\\L.u3d",
    "Datas\\meshes\\Lettres\\U2.u3d", "Datas\\meshes\\Lettres\\N.u3d",
    "Datas\\meshes\\Lettres\\E2.u3d",
};
const char* const kAllFile = "Datas\\meshes\\Lettres\\All.u3d";
const char* const kMaterials = "Datas\\meshes\\Lettres\\zumaro.txm";
const char* const kMetal = "Datas\\meshes\\Lettres\\metal.jpg";
const char* const kAddress = "Datas\\Meshes\\Lettres\\url.jpg";

// "LettresHC": the zoom starts again on every whole second of the first twenty, the address
// slides in and the screen fades to black.
constexpr int kCueZoom = 0;
constexpr int kCueFade = 1;
constexpr int kCueAddress = 2;
constexpr int kZoomCues = 20;
constexpr float kAddressTime = 24.0f;
constexpr float kFadeTime = 25.356f;

SceneState scene;
Scene* letters[kLetterCount] = {};
Scene* all = nullptr;
Texture* metal = nullptr; // one reference held
int letterIndex = 0;
ZoomGlide zoom;
float flightSeconds = kFlightSeconds;
bool finalMode = false;
bool restart = false;
Layer2D* fade = nullptr;
Layer2D* address = nullptr;
PictureStrips* strips = nullptr;
FilmNoise* noise = nullptr;

// The letter material: see-through, so the eight drawings add up to one letter.
void prepareMaterials(Scene& letter) {
    letter.loadMaterials(kMaterials, kTextureFlags);
    letter.view.sortTransparent = 0;
    letter.ambient = kAmbient;
    Material& material = *letter.materials;
    material.setBlendMode(kBlendAlpha);
    material.colour.a = kLetterAlpha;
    renderer().registerMaterial(material);
}

void slideAddressIn() {
    address->show();
    const float width = address->scaleX * address->baseWidth;
    address->glideX(-width / 2.0f, width / 2.0f, kAddressSlideSeconds);
}

void lettresCue(Cue*, float, int index, int) {
    if (!address) return;
    switch (index) {
    case kCueZoom:
        zoom.start(flightSeconds);
        break;
    case kCueAddress:
        slideAddressIn();
        break;
    case kCueFade:
        fade->show();
        fade->fadeAlpha(0.0f, 1.0f, kFadeSeconds);
        break;
    default:
        break;
    }
}

void createCues() {
    CueList* cues = cueScheduler->createList("LettresHC", kStart, kEnd);
    for (int second = 0; second < kZoomCues; ++second)
        cueScheduler->addCue(cues, kCueZoom, static_cast<float>(second), lettresCue);
    cueScheduler->addCue(cues, kCueAddress, kAddressTime, lettresCue);
    cueScheduler->addCue(cues, kCueFade, kFadeTime, lettresCue);
}

void lettresMainLoop(TaskList*, int) {
    if (restart) {
        restart = false;
        scene.firstFrame = true; // this frame advances nothing
        zoom.start(flightSeconds);
    }
    beginSceneFrame(scene);
    const float seconds = static_cast<float>(scene.frameSeconds);
    zoom.advance(seconds);
    strips->draw(seconds);
    if (finalMode) {
        drawZoomBlur(*all, zoom.value * kAllSpread, seconds * kFramesPerSecond);
        address->draw(seconds);
        fade->draw(seconds);
    } else {
        drawZoomBlur(*letters[letterIndex], zoom.value * kLetterSpread, seconds * kFramesPerSecond);
        // the letter has landed: Colonne or Etoile until the next beat
        if (zoom.value <= 0.0f) multiLettresDone();
    }
    noise->draw(seconds);
    endSceneFrame(scene);
}

} // namespace

SceneState& lettresState() { return scene; }
Scene* lettresLetterScene(int index) { return letters[index]; }
Scene* lettresAllScene() { return all; }
Layer2D* lettresAddress() { return address; }
Layer2D* lettresFade() { return fade; }
int lettresLetterIndex() { return letterIndex; }
const ZoomGlide& lettresZoom() { return zoom; }

void lettresLoad() {
    for (int i = 0; i < kLetterCount; ++i) {
        letters[i] = new Scene;
        loadRequiredScene(*letters[i], kLetterFiles[i]);
    }
    all = new Scene;
    loadRequiredScene(*all, kAllFile);
    zoom = ZoomGlide{};
}

void lettresStart(TaskList* list, int) {
    basePath.clear();
    metal = loadJpegTexture(kMetal, kTextureFlags);
    metal->addReference(); // the material file finds it in the cache
    letterIndex = 0;
    for (Scene* letter : letters)
        prepareMaterials(*letter);
    prepareMaterials(*all);
    fade = newBlackLayer();
    address = new Layer2D(kAddress, kAddressTextureFlags, 0.0f, 0.0f);
    address->x = 0.0f;
    address->y = 0.5f;
    address->material->setBlendMode(kBlendAlphaAdd);
    renderer().registerMaterial(*address->material);
    address->hide();
    noise = new FilmNoise;
    strips = new PictureStrips(kStripCount);
    textureCache().uploadAll();
    createCues();
    restart = true;
    finalMode = false;
    flightSeconds = kFlightSeconds;
    beginSetUp(scene, false);
    enterMainLoop(list, "LettresMainLoop", lettresMainLoop);
}

void lettresNextLetter() {
    restart = true;
    letterIndex = (letterIndex + 1) % kLetterCount;
}

void lettresFinalState() {
    flightSeconds = kFinalFlightSeconds;
    finalMode = true;
    restart = true;
}

void lettresRelease(TaskList*, int) {
    releaseScene(scene);
    destroy(strips);
    destroy(noise);
    destroy(address);
    destroy(fade);
    for (Scene*& letter : letters)
        destroy(letter);
    destroy(all);
    if (metal) textureCache().release(metal);
    metal = nullptr;
}
