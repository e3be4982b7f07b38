#include "engine/math3d.h"
#include "tools/mediagen/recipes/recipes.h"

#include "tools/mediagen/kit/mesh.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/rng.h"
#include "tools/mediagen/kit/sprites.h"
#include "tools/mediagen/kit/swept_tube.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\Ghost\\";
constexpr uint32_t kLoopFrames = 3000; // the scene plays about 550 frames
constexpr float kPathFrames = 660;     // the cameras' and the figure's keys span this

// The room: a floor, a round wall around it, and in its middle the pipes that throw the
// lightning (they rise from a ring on the floor and meet in a chrome heart). The figure floats
// in front of them; bolts leave the pipes away from (0, −300, 0), so the figure, the floor and
// the wall catch them. Everything lies within ±1600 on every axis.
constexpr float kFloorY = -1000;
constexpr float kRoomRadius = 1500;
constexpr float kCeiling = 800;
constexpr float kPipeRing = 260;
constexpr float kPipeRadius = 42;
const Vec3 kHeart{0, 70, 0};
const Vec3 kFigureFeet{0, -970, 760}; // floats a little above the floor

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

// The figure, standing at the origin on its feet, facing −z, arms thrown up as the lightning
// strikes: tubes for the torso, the limbs and the neck, a sphere for the head. Each part is
// welded in itself; every quad's rim is flagged, so its outline is a wire cage.
void figure(MeshBuilder& mesh, const Vec3& at) {
    auto moved = [&](std::vector<SpinePoint> spine) {
        for (SpinePoint& p : spine)
            p.at = p.at + at;
        return spine;
    };
    constexpr int kAround = 10;
    sweptTube(mesh,
              moved({{{0, 470, 0}, 0},
                     {{0, 500, 0}, 112},
                     {{0, 600, 0}, 128},
                     {{0, 700, 0}, 108},
                     {{0, 820, 0}, 138},
                     {{0, 900, 0}, 168},
                     {{0, 945, 0}, 90},
                     {{0, 960, 0}, 0}}),
              kAround);
    sweptTube(mesh,
              moved({{{0, 925, 0}, 0}, {{0, 930, 0}, 52}, {{0, 1000, 0}, 44}, {{0, 1005, 0}, 0}}),
              kAround);
    sphere(mesh, {at[0], at[1] + 1070, at[2]}, 96, 8, kAround);
    for (float side : {-1.0f, 1.0f}) {
        sweptTube(mesh,
                  moved({{{side * 88, 560, 0}, 0},
                         {{side * 90, 520, 0}, 74},
                         {{side * 104, 270, 12}, 56},
                         {{side * 114, 45, 0}, 40},
                         {{side * 114, 0, -40}, 26},
                         {{side * 114, 0, -95}, 0}}),
                  kAround);
        sweptTube(mesh,
                  moved({{{side * 140, 905, 0}, 0},
                         {{side * 168, 892, 0}, 54},
                         {{side * 330, 1000, -40}, 44},
                         {{side * 420, 1200, -80}, 32},
                         {{side * 452, 1292, -92}, 0}}),
                  kAround);
    }
}

// One pipe from the floor ring up into the heart, bending inwards on the way.
void pipe(MeshBuilder& mesh, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    auto ring = [&](float r, float y) { return Vec3{kPipeRing * r * c, y, kPipeRing * r * s}; };
    sweptTube(mesh,
              {{ring(1.0f, kFloorY - 10), kPipeRadius},
               {ring(1.0f, -550), kPipeRadius},
               {ring(0.85f, -200), kPipeRadius},
               {ring(0.5f, 0), kPipeRadius},
               {ring(0.1f, kHeart[1]), kPipeRadius}},
              10);
}

u3d::U3dObject& addObject(u3d::U3dFile& file, const std::string& name, MeshBuilder& mesh,
                          const std::string& material) {
    u3d::U3dObject& object = file.objects.emplace_back();
    object.name = name;
    mesh.moveInto(object);
    object.materials = {material};
    object.positionKeys = {u3d::Key3{}};
    object.rotationKeys = {u3d::Key4{}};
    return object;
}

u3d::Key3 key(float x, float y, float z, float frame) { return {{x, y, z}, {frame}}; }

// Camera01 circles the room's near side at head height, from beside the figure round to
// behind the pipes, where it faces the figure through the lightning. Camera02, the inset
// view, looks up at the figure from low at its front right, the pipes at the edge of its view.
void cameras(u3d::U3dFile& file) {
    u3d::U3dCamera inset;
    inset.name = "Camera02";
    inset.fov = 60;
    inset.eye = {820, -820, 320};
    inset.target = {0, -300, 760};
    for (int i = 0; i <= 4; ++i) {
        float f = float(i) / 4;
        inset.eyeKeys.push_back(key(820 - 260 * f, -820 + 160 * f, 320 - 200 * f, f * kPathFrames));
    }
    file.cameras.push_back(inset);

    u3d::U3dCamera main;
    main.name = "Camera01";
    main.fov = 72;
    main.target = {0, -380, 330};
    constexpr int kKeys = 8;
    constexpr float kRadius = 1280;
    for (int i = 0; i <= kKeys; ++i) {
        float f = float(i) / kKeys;
        float angle = (-62.0f - 75.0f * f) * kPi / 180.0f;
        u3d::Key3 eye = key(kRadius * std::sin(angle), -220 + 200 * f, kRadius * std::cos(angle),
                            f * kPathFrames);
        if (i == 0) main.eye = eye.value;
        main.eyeKeys.push_back(eye);
    }
    file.cameras.push_back(main); // the last camera chunk: the file's own current camera
}

Bytes sceneFile() {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    file.ambient = {0.06f, 0.06f, 0.1f};
    cameras(file);

    MeshBuilder mesh;
    grid(mesh, {0, kFloorY, 0}, kRoomRadius, 12, 6);
    addObject(file, "sol", mesh, "Sol");

    // Walked bottom to top, the lathe's outside is the inside of the room.
    lathe(
        mesh,
        {{kRoomRadius, kFloorY}, {kRoomRadius, -400}, {kRoomRadius, 200}, {kRoomRadius, kCeiling}},
        24, {0, 0, 0});
    addObject(file, "mur", mesh, "Mur");
    // The ceiling faces down: walked from the rim inwards, the lathe's outside is below.
    lathe(mesh, {{kRoomRadius, kCeiling}, {kRoomRadius * 0.5f, kCeiling}, {0, kCeiling}}, 24,
          {0, 0, 0});
    addObject(file, "plafond", mesh, "Mur");

    for (int i = 0; i < 4; ++i) {
        pipe(mesh, kTwoPi * (float(i) + 0.5f) / 4);
        addObject(file, "tuyau0" + std::to_string(i + 1), mesh, "Tuyau");
    }
    torus(mesh, {0, kFloorY + 40, 0}, kPipeRing, 55, 8, 20);
    addObject(file, "tuyauAnneau", mesh, "Tuyau");
    sphere(mesh, kHeart, 120, 8, 14);
    addObject(file, "tuyauCoeur", mesh, "Tuyau");

    figure(mesh, {0, 0, 0});
    u3d::U3dObject& body = addObject(file, "corps", mesh, "Corps");
    // It hovers: a slow rise and fall, and a quarter turn towards the pipes and back.
    body.positionKeys.clear();
    body.rotationKeys.clear();
    for (int i = 0; i <= 6; ++i) {
        float frame = float(i) / 6 * kPathFrames;
        body.positionKeys.push_back(
            key(kFigureFeet[0], kFigureFeet[1] + 30 * std::sin(i * 1.7f), kFigureFeet[2], frame));
        u3d::Key4 turn;
        turn.value = axisAngle({0, 1, 0}, 0.25f * std::sin(i * 1.1f));
        turn.at.frame = frame;
        body.rotationKeys.push_back(turn);
    }

    u3d::U3dLight& lamp = file.lights.emplace_back();
    lamp.name = "Lampe";
    lamp.position = {-300, 650, 900};
    lamp.colour = {0.4f, 0.45f, 0.6f};
    lamp.target = {0, kFloorY, 300};
    u3d::U3dLight& glow = file.lights.emplace_back();
    glow.name = "Arc";
    glow.position = kHeart;
    glow.colour = {0.2f, 0.32f, 0.65f};
    glow.target = {0, kFloorY, 0};
    return u3d::writeU3d(file);
}

std::string materialFile() {
    u3d::TxmWriter txm;
    txm.comment("gis02.txm: the lightning, the room, the chrome pipes and the ghost")
        .tileTex()
        .open(kDir + "eclair.jpg")
        .material("Eclair")
        .tex1(kDir + "eclair.jpg")
        .colour(235, 242, 255)
        .transp("AAdd")
        .shading("Flat")
        .twoSided()
        .tileTex()
        .open(kDir + "sol.jpg")
        .material("Sol")
        .tex1(kDir + "sol.jpg")
        .shading("Gouraud")
        .tileTex()
        .open(kDir + "mur.jpg")
        .material("Mur")
        .tex1(kDir + "mur.jpg")
        .shading("Gouraud")
        .open(kDir + "chrome.jpg")
        .material("Tuyau")
        .tex1(kDir + "chrome.jpg")
        .shading("Rien")
        .tileTex()
        .open(kDir + "brume.jpg")
        .material("Corps")
        .tex1(kDir + "brume.jpg")
        .colour(230, 240, 255)
        .transp("AAdd")
        .shading("Gouraud")
        .end();
    return txm.text();
}

// The lightning: a jagged white-hot thread down the middle of the ribbon (u 0 … 0.9 across
// it) in a blue glow, black at both sides. The thread's wander is periodic in v, so the
// texture tiles along the bolt as it scrolls.
Picture lightning() {
    const int w = 64, h = 256;
    Picture pic(w, h);
    Rng rng(71);
    float phase[4], amount[4];
    for (int k = 0; k < 4; ++k) {
        phase[k] = rng.unit() * kTwoPi;
        amount[k] = rng.range(2.0f, 6.0f) / float(k + 1);
    }
    for (int y = 0; y < h; ++y) {
        float centre = 0.45f * w;
        for (int k = 0; k < 4; ++k)
            centre += amount[k] * std::sin(kTwoPi * float(3 << k) * y / h + phase[k]);
        for (int x = 0; x < w; ++x) {
            float d = std::fabs(x + 0.5f - centre);
            float core = std::exp(-d * d / 12.0f), halo = std::exp(-d / 9.0f);
            pic.at(x, y) = Colour{1, 1, 1} * (1.3f * core) + Colour{0.3f, 0.5f, 1.0f} * halo;
        }
    }
    return pic;
}

// A spark and end glow: a small white-hot dot in an orange-blue halo (added).
Picture spark() {
    return glowSprite(32, {{0.55f, 0.65f, 1.0f}, 2.5f}, 6, {{0.8f, 0.8f, 0.7f}, 1.3f});
}

// Tiled steel plates with rivet lines, dark blue-grey.
Picture floorPlates() {
    const int size = 256;
    Mask grain = tileableNoise(size, size, 16, 3, 72);
    return shadePicture(size, size, [&](int x, int y) {
        bool seam = x % 128 < 3 || y % 128 < 3;
        float v = (0.3f + 0.25f * grain.at(x, y)) * (seam ? 0.35f : 1.0f);
        return Colour{0.55f, 0.6f, 0.75f} * v;
    });
}

// The wall: tall dark panels with bright vertical ribs, tiling sideways and upwards.
Picture wallPanels() {
    const int size = 256;
    Mask grain = tileableNoise(size, size, 8, 3, 73);
    return shadePicture(size, size, [&](int x, int y) {
        float rib = std::exp(-std::pow((x % 64) - 32.0f, 2.0f) / 8.0f);
        float band = y % 128 < 4 ? 0.5f : 1.0f;
        float v = (0.22f + 0.18f * grain.at(x, y)) * band + 0.35f * rib;
        return Colour{0.45f, 0.55f, 0.8f} * v;
    });
}

// Chrome as an environment picture: a pale sky above a bright horizon, dark ground below (the
// environment coordinates put up-facing normals on the bottom rows, so the picture is stored
// upside down), with a few vertical light streaks.
Picture chrome() {
    const int size = 128;
    Picture pic(size, size);
    for (int y = 0; y < size; ++y) {
        float down = 1.0f - 2.0f * (y + 0.5f) / size; // 1 at the top row: normals facing down
        for (int x = 0; x < size; ++x) {
            Colour c = down > 0 ? mix({0.25f, 0.22f, 0.25f}, {0.05f, 0.05f, 0.08f}, down)
                                : mix({0.6f, 0.7f, 0.9f}, {0.85f, 0.92f, 1.0f}, -down);
            c = c + Colour{1, 1, 1} * (0.9f * std::exp(-down * down * 90.0f));
            float streak = std::exp(-std::pow(x % 32 - 16.0f, 2.0f) / 6.0f);
            pic.at(x, y) = c + Colour{0.3f, 0.35f, 0.4f} * streak;
        }
    }
    return pic;
}

// The ghost's skin: slow mist, pale blue (added over the room).
Picture mist() {
    const int size = 128;
    Mask clouds = tileableNoise(size, size, 4, 4, 74);
    return shadePicture(size, size, [&](int x, int y) {
        return Colour{0.45f, 0.6f, 0.85f} * (0.4f + 0.6f * clouds.at(x, y));
    });
}

// The side bars are added over the room by their opacity: small cyan instrument pieces on
// black.
Picture dot() {
    Picture pic(32, 32);
    addGlow(pic, 16, 16, 13, {0.3f, 0.85f, 1.0f}, 0.6f);
    return pic;
}

// A bar lit along its middle, black at its sides and fading at its ends (it is added: no
// edge of the picture may show).
Picture bar(int w, int h) {
    const int across = std::min(w, h) - 1, along = std::max(w, h);
    return shadePicture(w, h, [&](int x, int y) {
        const float a = float(w < h ? x : y) / float(across);         // 0 … 1 across the bar
        const float b = (float(w < h ? y : x) + 0.5f) / float(along); // 0 … 1 along it
        const float lit = std::sin(kPi * a);
        const float ends = std::fmin(1.0f, 8.0f * std::fmin(b, 1.0f - b));
        const float ticks = std::fmod(b * 16.0f, 1.0f) < 0.15f ? 0.5f : 1.0f;
        return Colour{0.15f, 0.6f, 0.85f} * (lit * lit * ends * ticks);
    });
}

} // namespace

void addGhost(MediaSet& set) {
    set.add(kDir + "Gis13.u3d", sceneFile());
    set.addText(kDir + "gis02.txm", materialFile());
    set.add(kDir + "eclair.jpg", encodeTextureJpeg(lightning()));
    set.add(kDir + "sol.jpg", encodeTextureJpeg(floorPlates()));
    set.add(kDir + "mur.jpg", encodeTextureJpeg(wallPanels()));
    set.add(kDir + "chrome.jpg", encodeTextureJpeg(chrome()));
    set.add(kDir + "brume.jpg", encodeTextureJpeg(mist()));
    set.add(kDir + "particul.jpg", encodeTextureJpeg(spark()));
    set.add(kDir + "Rond.jpg", encodeTextureJpeg(dot()));
    set.add(kDir + "BarreV.jpg", encodeTextureJpeg(bar(8, 128)));
    set.add(kDir + "BarreH.jpg", encodeTextureJpeg(bar(128, 8)));
}

} // namespace mediagen
