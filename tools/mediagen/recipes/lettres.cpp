#include "engine/math3d.h"
#include "tools/mediagen/recipes/recipes.h"

#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/keys.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/text_mesh.h"

#include <cmath>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\Lettres\\";
// The scene's code loads the metal picture itself, under exactly this name; the material file
// only names it.
const std::string kMetal = kDir + "metal.jpg";
// The one material of every letter scene: the scene's code makes it the see-through layer of
// the zoom blur, so no other material name may exist in these files.
const char* const kMaterial = "Lettre";

// The title and the group's name, one letter per file, in the order they are shown; a letter
// that comes back carries a digit in its file name.
struct Letter {
    const char* file;
    const char* glyph;
};
constexpr Letter kLetters[] = {
    {"Z", "Z"},  {"U", "U"}, {"M", "M"}, {"A", "A"},  {"R", "R"}, {"O", "O"},  {"B", "B"},
    {"R2", "R"}, {"E", "E"}, {"L", "L"}, {"U2", "U"}, {"N", "N"}, {"E2", "E"},
};

// Letters play at 60 frames per second: a letter lands in front of the camera after
// kLandFrame frames (0.4 s, before its zoom blur has run down) and then drifts slowly closer.
constexpr float kLandFrame = 24;
constexpr float kDriftFrame = 240;
constexpr uint32_t kLetterLoopFrames = 600;
constexpr float kLetterSize = 160; // em height in scene units
constexpr float kLetterDepth = 26;
constexpr float kLetterCameraDistance = 400;
constexpr float kLetterFov = 40;

// "All" plays 2.4 s (144 frames at 60 per second) from its start.
constexpr float kAllLandFrame = 40;
constexpr float kAllDriftFrame = 300;
constexpr uint32_t kAllLoopFrames = 1000;
constexpr float kAllCameraDistance = 1150;

u3d::U3dCamera camera(float distance) {
    u3d::U3dCamera cam;
    cam.name = "Camera01";
    cam.eye = {0, 0, distance};
    cam.target = {0, 0, 0};
    cam.fov = kLetterFov;
    return cam;
}

// A warm key light just above the camera, a little to the screen's left (world +x): the
// letters' faces take nearly all of it, their sides less. With the ambient the scene's code
// sets (0.2, 0.2, 0.5) no channel goes past 1.
u3d::U3dLight keyLight() {
    u3d::U3dLight light;
    light.name = "Lumiere";
    light.position = {150, 250, 1400};
    light.colour = {0.8f, 0.78f, 0.5f};
    light.target = {0, 0, 0};
    return light;
}

// Flies in from far behind the landing place, spinning about a tilted axis, lands facing the
// camera, then drifts a little closer. `side` (−1 … 1) sets where it comes from.
void flyIn(u3d::U3dObject& object, const Vec3& rest, float side, float land, float drift,
           float driftDistance) {
    const Vec3 axis{0.35f * side, 0.92f, 0.18f};
    const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    const Vec3 unit{axis[0] / length, axis[1] / length, axis[2] / length};
    const float turns = 1.25f;
    constexpr int kSteps = 6;
    for (int i = 0; i <= kSteps; ++i) {
        const float f = float(i) / kSteps;    // 0 … 1 of the flight
        const float left = (1 - f) * (1 - f); // eases into the landing
        const Vec3 from{rest[0] + 500 * side * left, rest[1] + 180 * left, rest[2] - 2600 * left};
        object.positionKeys.push_back(key3(from, f * land));
        object.rotationKeys.push_back(rotationKey(unit, side * kTwoPi * turns * left, f * land));
    }
    object.positionKeys.push_back(key3({rest[0], rest[1], rest[2] + driftDistance}, drift));
    object.rotationKeys.push_back(rotationKey(unit, 0, drift));
}

u3d::U3dObject letterObject(const Font& font, const char* name, const char* text, float size,
                            const Vec3& rest) {
    u3d::U3dObject object;
    object.name = name;
    MeshBuilder mesh;
    extrudeText(mesh, font, text, size, kLetterDepth, {0, 0, 0});
    mesh.moveInto(object);
    object.materials = {kMaterial};
    object.matrix[9] = rest[0];
    object.matrix[10] = rest[1];
    object.matrix[11] = rest[2];
    return object;
}

Bytes letterScene(const Font& font, const Letter& letter, int index) {
    u3d::U3dFile file;
    file.loopFrames = kLetterLoopFrames;
    file.cameras.push_back(camera(kLetterCameraDistance));
    u3d::U3dObject& object = file.objects.emplace_back(
        letterObject(font, letter.glyph, letter.glyph, kLetterSize, {0, 0, 0}));
    // Letters come in turn from the left and the right, each from a little farther out.
    const float side = (index % 2 ? -1.0f : 1.0f) * (0.6f + 0.4f * float(index % 3) / 2);
    flyIn(object, {0, 0, 0}, side, kLandFrame, kDriftFrame, 70);
    file.lights.push_back(keyLight());
    return u3d::writeU3d(file);
}

// Both names together for the closing: the title above, the group's name below, with room
// between them for the address that slides in across the middle of the screen.
Bytes allScene(const Font& font) {
    u3d::U3dFile file;
    file.loopFrames = kAllLoopFrames;
    file.cameras.push_back(camera(kAllCameraDistance));
    struct Word {
        const char* name;
        const char* text;
        float size, y, side;
    };
    const Word words[] = {{"Zumaro", "ZUMARO", 118, 84, 1.0f},
                          {"Brelune", "BRELUNE", 96, -82, -1.0f}};
    for (const Word& w : words) {
        u3d::U3dObject& object =
            file.objects.emplace_back(letterObject(font, w.name, w.text, w.size, {0, w.y, 0}));
        flyIn(object, {0, w.y, 0}, w.side, kAllLandFrame, kAllDriftFrame, 60);
    }
    file.lights.push_back(keyLight());
    return u3d::writeU3d(file);
}

std::string materialFile() {
    u3d::TxmWriter txm;
    txm.comment("zumaro.txm: the letters' one material; the metal picture is already loaded")
        .material(kMaterial)
        .tex1(kMetal)
        .shading("Flat")
        .end();
    return txm.text();
}

// Polished steel: bright and dark bands across (the letters' caps take the whole picture),
// fine brushing along, a cool tint and a diagonal glint.
Picture metal() {
    const int size = 256;
    Picture pic(size, size);
    Mask brush = tileableNoise(size, size, 64, 2, 71);
    for (int y = 0; y < size; ++y) {
        const float t = float(y) / (size - 1);
        const float bands = 0.8f + 0.3f * std::cos(t * 7.0f) + 0.15f * std::cos(t * 19.0f + 1.0f);
        for (int x = 0; x < size; ++x) {
            const float streak = 0.85f + 0.3f * (brush.at(x, y) - 0.5f);
            const float glint = std::exp(-std::pow((float(x) / size - 0.3f - 0.4f * t) * 9.0f, 2));
            const float v = bands * streak + 0.5f * glint;
            pic.at(x, y) = Colour{0.86f, 0.9f, 1.0f} * v;
        }
    }
    return pic;
}

// The group's web address in light blue on black, placed so that with the picture's left edge
// on the screen's left edge the text sits in the middle of the screen (the black is added, so
// it does not show).
Picture address() {
    const int width = 512, height = 32;
    Font font("DejaVuSans-Bold.ttf");
    Picture pic(width, height);
    const int textLeft = 128;
    Mask text = fitText(font, "www.brelune.example.org", width - textLeft, height, 3);
    addMask(pic, blur(text, 2), textLeft, 0, Colour{0.2f, 0.45f, 1.0f} * 0.7f);
    addMask(pic, text, textLeft, 0, Colour{0.8f, 0.92f, 1.0f});
    return pic;
}

} // namespace

void addLettres(MediaSet& set) {
    Font font("DejaVuSans-Bold.ttf");
    int index = 0;
    for (const Letter& letter : kLetters) {
        set.add(kDir + letter.file + ".u3d", letterScene(font, letter, index));
        ++index;
    }
    set.add(kDir + "All.u3d", allScene(font));
    set.addText(kDir + "zumaro.txm", materialFile());
    set.add(kMetal, encodeTextureJpeg(metal()));
    set.add("Datas\\Meshes\\Lettres\\url.jpg", encodeTextureJpeg(address()));
}

} // namespace mediagen
