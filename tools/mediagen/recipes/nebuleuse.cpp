#include "tools/mediagen/recipes/recipes.h"

#include "timing/show_times.h"
#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/mesh.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/rng.h"

#include <cmath>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\nebuleuse\\";
const Vec3 kCentre{800, 3895, -2033}; // the nebula's centre, fixed by the scene's code
// The scene's whole time in animation frames, rounded.
constexpr int kSceneFrames = static_cast<int>(kNebuleuseEnd * kAnimationFramesPerSecond + 0.5);
constexpr uint32_t kLoopFrames = 3000; // never reached while the scene plays

// A round glow on black for the additive particle sprites.
Picture particleSprite() {
    Picture pic(64, 64);
    addGlow(pic, 32, 32, 31, {1.0f, 1.0f, 1.0f}, 2.2f);
    addGlow(pic, 32, 32, 10, {0.6f, 0.6f, 0.6f}, 1.5f);
    return pic;
}

// The explosion: a white-hot core, an orange halo and star rays, black at the border.
Picture explosion() {
    Picture pic(256, 256);
    addGlow(pic, 128, 128, 127, {0.9f, 0.45f, 0.15f}, 2.5f);
    addGlow(pic, 128, 128, 60, {1.0f, 0.85f, 0.6f}, 2.0f);
    addGlow(pic, 128, 128, 22, {1.0f, 1.0f, 1.0f}, 1.2f);
    addStarRays(pic, 128, 128, 124, 24, {0.9f, 0.8f, 0.7f}, 21);
    // Fade to black towards the border so the quad's edge never shows.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            float d = std::hypot(x + 0.5f - 128, y + 0.5f - 128) / 128;
            float keep = std::fmax(0.0f, 1.0f - std::pow(std::fmin(d, 1.0f), 6.0f));
            pic.at(x, y) = pic.at(x, y) * keep;
        }
    return pic;
}

// A deep-space background: dark violet clouds and stars. It wraps around in u (the dome's
// seam) and fades to plain dark at the poles.
Picture starField() {
    const int w = 1024, h = 512;
    Picture pic(w, h);
    Mask clouds = tileableNoise(w, h, 6, 5, 31);
    Mask stars = whiteNoise(w, h, 32);
    for (int y = 0; y < h; ++y) {
        float lat = std::sin(3.14159265f * (y + 0.5f) / h); // 0 at the poles
        for (int x = 0; x < w; ++x) {
            float c = std::fmax(0.0f, clouds.at(x, y) - 0.45f) * 2.0f * lat;
            Colour sky = Colour{0.02f, 0.015f, 0.05f} + Colour{0.35f, 0.12f, 0.45f} * (c * c);
            float s = stars.at(x, y);
            if (s > 0.9985f) sky = sky + Colour{1, 1, 1} * ((s - 0.9985f) / 0.0015f);
            pic.at(x, y) = sky;
        }
    }
    return pic;
}

// Text fragments of the opening words: each pixel window of the word table frames one
// fragment, set as large as the window allows. Pale blue on black (the words are added).
struct WordWindow {
    int left, right, top, bottom;
    const char* text;
    int offScreen = 0; // columns at the window's left that the scene shows off the screen
};

constexpr int kWordWidth = 512, kWordHeight = 128;

Picture wordPicture(const Font& font, const std::vector<WordWindow>& windows) {
    Picture pic(kWordWidth, kWordHeight);
    const Colour ink{0.8f, 0.9f, 1.0f};
    for (const WordWindow& w : windows) {
        // The picture is 128 rows high: a window reaching lower is cut at the last row, which
        // stays black so the stretched edge adds nothing.
        int bottom = std::min(w.bottom, kWordHeight - 2);
        const int left = w.left + w.offScreen;
        Mask text = fitText(font, w.text, w.right - left, bottom - w.top, 4);
        addMask(pic, text, left, w.top, ink);
    }
    return pic;
}

void addWordPictures(MediaSet& set) {
    Font font("DejaVuSerif-Bold.ttf");
    // Fragment numbers in the comments: the order in which the scene shows them.
    set.add(kDir + "nebu lettres.jpg",
            // fragment 1 comes in with its left 37 columns (0.058 of the screen) off it
            encodeTextureJpeg(wordPicture(font, {{0, 325, 0, 68, "out of the dark", 40}, // 1
                                                 {0, 204, 67, 127, "turns"},             // 3
                                                 {325, 490, 5, 68, "slowly"},            // 7
                                                 {211, 402, 73, 123, "the light"},       // 11
                                                 {411, 482, 66, 122, "in"}})));          // 17
    set.add(kDir + "nebu lettres1.jpg",
            encodeTextureJpeg(wordPicture(font, {{0, 185, 0, 70, "we gather"},    // 8
                                                 {158, 276, 76, 127, "dust"},     // 13
                                                 {414, 483, 66, 120, "to"},       // 14
                                                 {367, 497, 2, 62, "stars"},      // 15
                                                 {4, 156, 69, 124, "falling"},    // 16
                                                 {276, 407, 68, 126, "circles"},  // 18
                                                 {190, 364, 0, 71, "zumaro"}}))); // 19
    set.add(kDir + "nebu lettres2.jpg",
            encodeTextureJpeg(wordPicture(font, {{48, 156, 12, 118, "a\nspark"},      // 2
                                                 {155, 280, 28, 155, "we\nwake"},     // 6
                                                 {8, 49, 9, 112, "I"},                // 9
                                                 {280, 506, 20, 108, "remember"}}))); // 10
}

u3d::Key3 key3(const Vec3& v, float frame) {
    u3d::Key3 k;
    k.value = v;
    k.at.frame = frame;
    return k;
}

// The scene: one camera that circles the nebula's centre while it closes in (9500 units out
// and 30° above the disc at first, 4000 and 20° above it at the end), a star dome and a far
// planet lit by the nebula's light.
Bytes sceneFile() {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    file.ambient = {0.15f, 0.12f, 0.2f};

    u3d::U3dCamera& cam = file.cameras.emplace_back();
    cam.name = "Camera01";
    cam.fov = 62;
    cam.target = kCentre;
    const int keys = 20;
    for (int i = 0; i <= keys; ++i) {
        float f = float(i) / keys; // 0 .. 1 over the scene (and a little more)
        float frame = f * (kSceneFrames + 60);
        float ease = f * f * (3 - 2 * f);
        float angle = 0.6f + 3.3f * f; // a little over half a turn
        float distance = 9500 - 5500 * ease;
        float height = 5500 - 4000 * ease;
        Vec3 eye{kCentre[0] + distance * std::cos(angle), kCentre[1] + height,
                 kCentre[2] + distance * std::sin(angle)};
        if (i == 0) cam.eye = eye;
        cam.eyeKeys.push_back(key3(eye, frame));
    }

    MeshBuilder mesh;
    u3d::U3dObject& sky = file.objects.emplace_back();
    sky.name = "Ciel";
    skyDome(mesh, kCentre, 60000, 24, 32);
    mesh.moveInto(sky);
    sky.materials = {"Ciel"};
    sky.positionKeys = {key3({0, 0, 0}, 0)};
    sky.rotationKeys = {u3d::Key4{}};

    u3d::U3dObject& planet = file.objects.emplace_back();
    planet.name = "Planete";
    sphere(mesh, {0, 0, 0}, 2800, 24, 36);
    mesh.moveInto(planet);
    planet.materials = {"Planete"};
    // Far beyond the nebula, opposite the camera half-way round its path and a little above
    // the disc, so it shows in the upper part of the picture and never covers the nebula.
    const float away = 22000, bearing = 5.39f;
    Vec3 where{kCentre[0] + away * std::cos(bearing), kCentre[1] + 1000,
               kCentre[2] + away * std::sin(bearing)};
    planet.positionKeys = {key3(where, 0)};
    // The planet turns slowly about its own tilted axis.
    for (int i = 0; i <= 4; ++i) {
        u3d::Key4 k;
        k.value = axisAngle({0.2f, 0.98f, 0.0f}, 0.5f * i);
        k.at.frame = float(i) * 250;
        planet.rotationKeys.push_back(k);
    }

    u3d::U3dLight& light = file.lights.emplace_back();
    light.name = "Coeur";
    light.position = kCentre;
    light.colour = {1.0f, 0.85f, 0.7f};
    light.multiplier = 1.3f;
    light.target = where;
    light.outerRange = 20000;
    return u3d::writeU3d(file);
}

std::string materialFile() {
    u3d::TxmWriter txm;
    txm.comment("sc1.txm: the star dome is unlit, the planet lit by the nebula's heart")
        .open(kDir + "ciel.jpg")
        .open(kDir + "planete.jpg")
        .material("Ciel")
        .tex1(kDir + "ciel.jpg")
        .shading("Rien")
        .material("Planete")
        .tex1(kDir + "planete.jpg")
        .shading("Gouraud")
        .end();
    return txm.text();
}

// Banded gas-giant colours; the bands wrap in u like the sphere's seam.
Picture planetSurface() {
    Picture pic(256, 128);
    Mask swirl = tileableNoise(256, 128, 4, 4, 41);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            float band = 0.5f + 0.5f * std::sin(y * 0.22f + swirl.at(x, y) * 5.0f);
            pic.at(x, y) = mix({0.35f, 0.22f, 0.3f}, {0.75f, 0.6f, 0.5f}, band);
        }
    return pic;
}

} // namespace

void addNebuleuse(MediaSet& set) {
    set.add(kDir + "sc1.u3d", sceneFile());
    set.addText(kDir + "sc1.txm", materialFile());
    set.add(kDir + "ciel.jpg", encodeTextureJpeg(starField()));
    set.add(kDir + "planete.jpg", encodeTextureJpeg(planetSurface()));
    set.add(kDir + "particul.jpg", encodeTextureJpeg(particleSprite()));
    set.add(kDir + "Exparticul.jpg", encodeTextureJpeg(explosion()));
    addWordPictures(set);
}

} // namespace mediagen
