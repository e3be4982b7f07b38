#include "engine/math3d.h"
#include "tools/mediagen/recipes/recipes.h"

#include "tools/mediagen/kit/keys.h"
#include "tools/mediagen/kit/paint.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\Colonne\\";
const std::string kStone = kDir + "pierre.jpg";
const std::string kEnergy = kDir + "energie.jpg";
const std::string kBackdrop = kDir + "fond.jpg";

// The column stands on the y axis from −2400 to 2400 (the scene's code puts its five bones on
// that axis between y = −2030 and 2070) and plays at 30 frames per second for at most about
// 776 frames; every camera path runs 900.
constexpr float kHalfHeight = 2400;
constexpr float kPathFrames = 900;
constexpr uint32_t kLoopFrames = 2000;
constexpr int kRings = 96;    // one every 50 units
constexpr int kSegments = 48; // four per flute
constexpr int kFlutes = 12;
// Texture repeats in the file; the scene's code doubles the first texture's. Around, 1.5 × 2
// repeats of four flute shades each match the twelve flutes.
constexpr float kRepeatsAround = 1.5f;
constexpr float kRepeatsAlong = 2.0f;

// The column's radius at height y: a stepped plinth and base moulding, a shaft with a slight
// swelling, a flaring capital and its slab; closed at both ends.
float profileRadius(float y) {
    const float fromBottom = y + kHalfHeight, fromTop = kHalfHeight - y;
    if (fromBottom <= 0 || fromTop <= 0) return 0;
    if (fromBottom < 200) return 480;
    if (fromBottom < 320) return 370 + 70 * std::cos((fromBottom - 200) / 120 * 3.14159f * 0.5f);
    if (fromTop < 150) return 490;
    if (fromTop < 330) return 320 + 150 * std::pow((330 - fromTop) / 180, 2.0f);
    const float shaft = (y + kHalfHeight - 320) / (2 * kHalfHeight - 650); // 0 … 1
    return 310 + 30 * std::sin(shaft * 3.14159f);
}

// How deep the flutes cut at height y: full on the shaft, none on the mouldings.
float fluteDepth(float y) {
    const float fromBottom = y + kHalfHeight, fromTop = kHalfHeight - y;
    return std::clamp(std::min(fromBottom - 340, fromTop - 350) / 80, 0.0f, 1.0f) * 0.07f;
}

// The column's mesh into `mesh`.
void buildColumn(MeshBuilder& mesh) {
    auto at = [](int ring, int s) {
        const float y = -kHalfHeight + 2 * kHalfHeight * float(ring) / kRings;
        const float a = kTwoPi * float(s % kSegments) / kSegments;
        const float r =
            profileRadius(y) * (1 - fluteDepth(y) * (0.5f - 0.5f * std::cos(kFlutes * a)));
        return Vec3{r * std::cos(a), y, r * std::sin(a)};
    };
    // The end rings sit on the axis, so the ends close (their quads fold into triangles).
    for (int ring = 0; ring < kRings; ++ring)
        for (int s = 0; s < kSegments; ++s) {
            const Vec3 p[4] = {at(ring + 1, s), at(ring + 1, s + 1), at(ring, s + 1), at(ring, s)};
            const float mid = kTwoPi * (float(s) + 0.5f) / kSegments;
            const Vec3 out{std::cos(mid), 0, std::sin(mid)};
            const float u0 = kRepeatsAround * float(s) / kSegments;
            const float u1 = kRepeatsAround * float(s + 1) / kSegments;
            const float v0 = kRepeatsAlong * float(kRings - ring - 1) / kRings;
            const float v1 = kRepeatsAlong * float(kRings - ring) / kRings;
            const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            mesh.quad(p, uv, out);
        }
}

// A camera on a slow arc around the column: `radius` out, from angle a0 to a1 and height y0
// to y1 over the path, looking at the axis `look` units above its own height when it
// `follows`, else at the height `look`.
u3d::U3dCamera orbit(const char* name, float radius, float a0, float a1, float y0, float y1,
                     float look, bool follows, float fov) {
    u3d::U3dCamera cam;
    cam.name = name;
    cam.fov = fov;
    constexpr int kKeys = 6;
    for (int i = 0; i <= kKeys; ++i) {
        const float f = float(i) / kKeys, frame = f * kPathFrames;
        const float a = a0 + (a1 - a0) * f, y = y0 + (y1 - y0) * f;
        const Vec3 eye{radius * std::cos(a), y, radius * std::sin(a)};
        const Vec3 target{0, follows ? y + look : look, 0};
        if (i == 0) {
            cam.eye = eye;
            cam.target = target;
        }
        cam.eyeKeys.push_back(key3(eye, frame));
        cam.targetKeys.push_back(key3(target, frame));
    }
    return cam;
}

Bytes sceneFile() {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    // A low camera looking up the column, a wide one showing all of it, a close one gliding
    // down along it; the last chunk (Camera03) is the one the scene starts with.
    file.cameras.push_back(orbit("Camera01", 2300, 0.4f, 1.7f, -2100, -1700, 900, false, 72));
    file.cameras.push_back(orbit("Camera02", 5900, 2.2f, 3.0f, 700, -300, 0, false, 60));
    file.cameras.push_back(orbit("Camera03", 1500, 4.1f, 5.3f, 1600, -1400, -250, true, 66));
    // A night sky around; the column must be the scene's first top-level object: the last
    // object chunk.
    MeshBuilder mesh;
    skyDome(mesh, {0, 0, 0}, 30000, 16, 24);
    addStillObject(file, mesh, "Fond", "Fond", {0, 0, 0});
    buildColumn(mesh);
    addStillObject(file, mesh, "Colonne", "Colonne", {0, 0, 0});
    return u3d::writeU3d(file);
}

// Both column pictures tile; the column's material is the last one created (the scene's code
// slides its textures).
std::string materialFile() {
    u3d::TxmWriter txm;
    txm.comment("colonne.txm: a dark sky around a fluted column with gliding light lines")
        .open(kBackdrop)
        .tileTex()
        .open(kStone)
        .tileTex()
        .open(kEnergy)
        .material("Fond")
        .tex1(kBackdrop)
        .shading("Rien")
        .material("Colonne")
        .tex1(kStone)
        .tex2(kEnergy)
        .shading("Rien")
        .end();
    return txm.text();
}

// Pale veined stone: four flute shades across (light ridges, dark grooves) and soft veins; it
// tiles both ways. No joints between blocks: the twisted column shows one or two of them at a
// time, and a lone dark ring reads as a seam in the picture, not as masonry.
Picture stone() {
    const int size = 256;
    Picture pic(size, size);
    Mask veins = tileableNoise(size, size, 4, 5, 61);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / size;
            const float flute = 0.72f + 0.28f * std::cos(4 * kTwoPi * u);
            const float vein = 1 - 0.3f * std::exp(-std::pow((veins.at(x, y) - 0.5f) * 40, 2));
            pic.at(x, y) = Colour{0.78f, 0.74f, 0.68f} * (flute * vein);
        }
    return pic;
}

// Thin glowing lines on black winding diagonally (the column's helices once wrapped round
// it); one line per repeat each way, so the picture tiles.
Picture energy() {
    const int size = 128;
    Picture pic(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / size, v = float(y) / size;
            const float phase = u + v - std::floor(u + v);
            const float line = std::exp(-std::pow((phase - 0.5f) * 18, 2));
            pic.at(x, y) = Colour{0.2f, 0.55f, 1.0f} * (0.8f * line) +
                           Colour{0.9f, 0.95f, 1.0f} * (0.5f * std::pow(line, 8.0f));
        }
    return pic;
}

// Night around the column: deep blue at the horizon to black above and below, faint clouds.
// It wraps around in u.
Picture sky() {
    const int w = 512, h = 256;
    Picture pic(w, h);
    Mask clouds = tileableNoise(w, h, 5, 4, 67);
    for (int y = 0; y < h; ++y) {
        const float band = std::exp(-std::pow((float(y) / h - 0.5f) * 4.5f, 2));
        for (int x = 0; x < w; ++x) {
            const float c = std::fmax(0.0f, clouds.at(x, y) - 0.4f) * 1.5f;
            pic.at(x, y) =
                Colour{0.05f, 0.08f, 0.2f} * band + Colour{0.25f, 0.15f, 0.4f} * (c * band);
        }
    }
    return pic;
}

} // namespace

void addColonne(MediaSet& set) {
    set.add(kDir + "coldem.u3d", sceneFile());
    set.addText(kDir + "colonne.txm", materialFile());
    set.add(kBackdrop, encodeTextureJpeg(sky()));
    set.add(kStone, encodeTextureJpeg(stone()));
    set.add(kEnergy, encodeTextureJpeg(energy()));
}

} // namespace mediagen
