/*
 * Letters fly in one at a time, each drawn as a blurred zoom that closes up as it lands, over
 * moving strips and under film noise. Loading creates the scenes, set-up prepares materials,
 * layers and cues, the main loop draws each frame, and release destroys it all, so loading has to
 * come before set-up. Other code steers the show by registering a landing callback and by asking
 * for the next letter or the final state. Those requests set flags that the next frame acts on.
 */
#include "scenes/lettres/lettres.h"

#include "data/archive_manager.h"
#include "data/file_loaders.h"
#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/blend_mode.h"
#include "effects/film_noise.h"
#include "effects/glide.h"
#include "effects/layer2d.h"
#include "effects/picture_strips.h"
#include "effects/screen_layer.h"
#include "engine/material.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/lettres/zoom_blur.h"
#include "scenes/timeline.h"
#include "timing/cue_scheduler.h"
#include "timing/show_times.h"

namespace {

constexpr uint32_t kTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr uint32_t kAddressTextureFlags = TextureFlags::Linear;
constexpr int kStripCount = 250;
// The letters' material is drawn eight times per frame: eight eighths make one picture.
constexpr float kLetterAlpha = 0.125f;
const Rgb kAmbient{0.2f, 0.2f, 0.5f};
// Letters play at twice the usual animation speed, all eight drawings together.
constexpr float kFramesPerSecond = 2.0f * kAnimationFramesPerSecond;
// The spread is multiplied by the zoom, so at 0.5 a letter's drawings are 2 degrees apart, and at
// 0 they coincide.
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
// With a fade of 0.5 s the screen is fully black at 25.856.
constexpr float kFadeTime = 25.356f;

SceneState state;
Scene* letters[kLetterCount] = {};
Scene* all = nullptr;
Texture* metal = nullptr; // one reference held
int letterIndex = 0;
Glide zoom; // from 1 to 0 as the letter lands
// May be null; otherwise it is called on every frame in which a letter has landed, until a new
// zoom starts.
void (*landing)() = nullptr;
float flightSeconds = kFlightSeconds;
bool finalMode = false;
// Asks the next frame to start the zoom, so that the flight begins on a frame that advances
// nothing.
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
    // Only the first material in the list is changed, so the letter's material has to come first
    // in the file.
    Material& material = *letter.materials;
    material.colour.a = kLetterAlpha;
    changeBlendMode(material, kBlendAlpha);
}

// The duration is read here, so a change to `flightSeconds` takes effect at the next start and
// leaves a running flight alone.
void startZoom() { zoom.start(1.0f, 0.0f, flightSeconds); }

void slideAddressIn() {
    address->show();
    const float width = address->scaleX * address->baseWidth;
    // x is the layer's centre: a picture 0.4 wide glides from −0.2, just off the left edge, to
    // 0.2, where its left side touches that edge.
    address->glideX(-width / 2.0f, width / 2.0f, kAddressSlideSeconds);
}

void lettresCue(Cue*, float, int index, int) {
    // The address layer is null until set-up creates it, so it serves as the sign that the scene's
    // layers exist.
    if (!address) return;
    switch (index) {
    case kCueZoom:
        startZoom();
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
    CueList* cues = cueScheduler->createList("LettresHC", kMultiStart, kMultiEnd);
    // The zoom cues fall on seconds 0 to 19. They restart the flight but leave the letter as it
    // is.
    for (int second = 0; second < kZoomCues; ++second)
        cueScheduler->addCue(cues, kCueZoom, static_cast<float>(second), lettresCue);
    cueScheduler->addCue(cues, kCueAddress, kAddressTime, lettresCue);
    cueScheduler->addCue(cues, kCueFade, kFadeTime, lettresCue);
}

} // namespace

SceneState& lettresState() { return state; }
Scene* lettresLetterScene(int index) { return letters[index]; }
Scene* lettresAllScene() { return all; }
Layer2D* lettresAddress() { return address; }
Layer2D* lettresFade() { return fade; }
int lettresLetterIndex() { return letterIndex; }
const Glide& lettresZoom() { return zoom; }
void lettresSetLanding(void (*landed)()) { landing = landed; }

void lettresLoad() {
    for (int i = 0; i < kLetterCount; ++i) {
        letters[i] = new Scene;
        loadRequiredScene(*letters[i], kLetterFiles[i]);
    }
    all = new Scene;
    loadRequiredScene(*all, kAllFile);
    zoom = Glide{};
}

void lettresSetUp(TaskList* list, int) {
    basePath.clear();
    metal = loadJpegTexture(kMetal, kTextureFlags);
    // This extra reference is the one given back in `lettresRelease`; the two must stay paired.
    // The texture has to be loaded before the materials below, which look it up.
    metal->addReference(); // the material file finds it in the cache
    letterIndex = 0;
    for (Scene* letter : letters)
        prepareMaterials(*letter);
    prepareMaterials(*all);
    fade = newBlackLayer();
    address = new Layer2D(kAddress, kAddressTextureFlags, 0.0f, 0.0f);
    // x is a placeholder, since the slide sets its own start and end; y keeps the picture at half
    // the screen's height.
    address->x = 0.0f;
    address->y = 0.5f;
    changeBlendMode(*address->material, kBlendAlphaAdd);
    address->hide();
    noise = new FilmNoise;
    strips = new PictureStrips(kStripCount);
    // The upload comes after the scenes' materials and the layers, so that the textures they
    // loaded are included.
    textureCache().uploadAll();
    createCues();
    restart = true;
    finalMode = false;
    // A previous run may have left the longer final flight here, so the value is set again along
    // with the mode.
    flightSeconds = kFlightSeconds;
    beginSetUp(state, false);
    enterMainLoop(list, ShowScene::Lettres);
}

void lettresMainLoop(TaskList*, int) {
    if (restart) {
        restart = false;
        // The flag must be set before `beginSceneFrame`, which works out the frame's time.
        state.firstFrame = true; // this frame advances nothing
        startZoom();
    }
    beginSceneFrame(state);
    const float seconds = static_cast<float>(state.frameSeconds);
    zoom.advance(seconds);
    // Drawing order is layering: strips at the back, then the letters, then address and black fade
    // in final mode, with noise over everything.
    strips->draw(seconds);
    if (finalMode) {
        // The last argument turns seconds into animation frames, so playback speed does not depend
        // on the frame rate.
        drawZoomBlur(*all, zoom.value * kAllSpread, seconds * kFramesPerSecond);
        address->draw(seconds);
        fade->draw(seconds);
    } else {
        drawZoomBlur(*letters[letterIndex], zoom.value * kLetterSpread, seconds * kFramesPerSecond);
        // The check follows the drawing, so a landed letter is seen with its drawings together
        // before the callback can move on. In final mode no callback is made.
        if (zoom.value <= 0.0f && landing) landing();
    }
    noise->draw(seconds);
    endSceneFrame(state);
}

void lettresNextLetter() {
    restart = true;
    // After the thirteenth letter, index 12, the count wraps to 0.
    letterIndex = (letterIndex + 1) % kLetterCount;
}

void lettresFinalState() {
    // The longer flight is set before the restart is carried out, so the zoom of the complete word
    // already uses it.
    flightSeconds = kFinalFlightSeconds;
    finalMode = true;
    restart = true;
}

void lettresRelease(TaskList*, int) {
    releaseScene(state);
    destroy(strips);
    destroy(noise);
    destroy(address);
    destroy(fade);
    // Taking each pointer by reference lets `destroy` work on the array's own entry instead of a
    // copy.
    for (Scene*& letter : letters)
        destroy(letter);
    destroy(all);
    if (metal) textureCache().release(metal);
    // Cleared so that a second release does not give the reference back twice.
    metal = nullptr;
}
