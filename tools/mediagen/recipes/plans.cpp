#include "engine/math3d.h"
#include "tools/mediagen/recipes/recipes.h"

#include "tools/mediagen/kit/keys.h"
#include "tools/mediagen/kit/mesh.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/rng.h"
#include "tools/mediagen/kit/shapes.h"
#include "tools/mediagen/recipes/plans_credits.h"

#include <cmath>
#include <utility>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\Plans\\";
constexpr uint32_t kLoopFrames = 100000; // never reached: the scene plays about 1204 frames

// The stream of drifting planes: the scene's code moves them along z and wraps them from
// the far end to the near one.
constexpr float kNearZ = -7774, kFarZ = 22811;
constexpr int kPlaneCount = 12;
constexpr int kDrawingCount = 4;
// The corridor they stream through, its walls lit from inside.
constexpr float kHalfWidth = 2400, kHalfHeight = 1800;
constexpr float kCorridorStart = -9500, kCorridorEnd = 25000;
constexpr int kCorridorSteps = 36;
constexpr uint8_t kWallMaterial = 0, kFrameMaterial = 1; // material indices of "Couloir"

// A technical drawing in light lines on black (the planes are added over the scene): a frame
// with a title block around one of four subjects.
Picture drawing(int subject) {
    const Colour ink{0.55f, 0.85f, 1.0f};
    Mask lines(256, 256), faint(256, 256);
    for (int i = 16; i < 256; i += 16) {
        strokeSegment(faint, {float(i), 8}, {float(i), 248}, 1.0f);
        strokeSegment(faint, {8, float(i)}, {248, float(i)}, 1.0f);
    }
    strokePath(lines, {{6, 6}, {250, 6}, {250, 250}, {6, 250}}, 2.5f, true);
    strokePath(lines, {{170, 226}, {250, 226}, {250, 250}, {170, 250}}, 1.5f, true);
    strokeSegment(lines, {200, 226}, {200, 250}, 1.5f);
    const float c = 118;
    switch (subject) {
    case 0: { // a gear wheel with its dimension line
        Contour teeth;
        for (int t = 0; t < 16; ++t) {
            const float a = kTwoPi * t / 16, w = kTwoPi / 16;
            for (auto [da, r] :
                 {std::pair{-0.3f, 82.0f}, {-0.18f, 98.0f}, {0.18f, 98.0f}, {0.3f, 82.0f}})
                teeth.push_back({c + r * std::cos(a + da * w), c + r * std::sin(a + da * w)});
        }
        strokePath(lines, teeth, 2.0f, true);
        strokePath(lines, ellipse(c, c, 28, 28), 2.0f, true);
        strokePath(lines, ellipse(c, c, 60, 60), 1.2f, true);
        strokeSegment(lines, {c - 110, c}, {c + 110, c}, 1.0f);
        strokeSegment(lines, {c, c - 110}, {c, c + 110}, 1.0f);
        strokeSegment(lines, {c - 98, 232}, {c + 98, 232}, 1.2f);
        for (float x : {c - 98, c + 98})
            strokeSegment(lines, {x, 222}, {x, 240}, 1.2f);
        break;
    }
    case 1: { // a floor plan: rooms, walls and door swings
        strokePath(lines, {{30, 30}, {220, 30}, {220, 200}, {30, 200}}, 4.0f, true);
        strokeSegment(lines, {120, 30}, {120, 110}, 3.0f);
        strokeSegment(lines, {30, 120}, {90, 120}, 3.0f);
        strokeSegment(lines, {120, 140}, {220, 140}, 3.0f);
        strokePath(lines, ellipseArc(120, 110, 30, 30, 0.5f * kPi, kPi, 12), 1.2f, false);
        strokePath(lines, ellipseArc(90, 120, 30, 30, 0, 0.5f * kPi, 12), 1.2f, false);
        strokePath(lines, ellipseArc(150, 140, 30, 30, 0, 0.5f * kPi, 12), 1.2f, false);
        for (int x = 40; x < 115; x += 12)
            strokeSegment(lines, {float(x), 40}, {float(x) + 6, 40}, 1.0f);
        break;
    }
    case 2: // a lens section: rings, cross hair and ticks
        for (float r : {100.0f, 76.0f, 52.0f, 20.0f})
            strokePath(lines, ellipse(c, c, r, r), r > 90 ? 2.5f : 1.4f, true);
        strokeSegment(lines, {c - 116, c}, {c + 116, c}, 1.0f);
        strokeSegment(lines, {c, c - 116}, {c, c + 116}, 1.0f);
        for (int t = 0; t < 36; ++t) {
            const float a = kTwoPi * t / 36, l = t % 3 == 0 ? 14.0f : 7.0f;
            strokeSegment(lines, {c + 100 * std::cos(a), c + 100 * std::sin(a)},
                          {c + (100 + l) * std::cos(a), c + (100 + l) * std::sin(a)}, 1.2f);
        }
        break;
    default: // a truss: chords and diagonal struts
        strokeSegment(lines, {20, 70}, {236, 70}, 3.0f);
        strokeSegment(lines, {20, 170}, {236, 170}, 3.0f);
        for (int i = 0; i <= 6; ++i) {
            const float x = 20 + 36.0f * i;
            strokeSegment(lines, {x, 70}, {x, 170}, 2.0f);
            if (i < 6)
                strokeSegment(lines, {x, i % 2 ? 70.0f : 170.0f}, {x + 36, i % 2 ? 170.0f : 70.0f},
                              1.5f);
        }
        strokePath(lines, {{60, 210}, {196, 210}, {128, 190}}, 1.2f, true);
        break;
    }
    Picture pic(256, 256);
    addMask(pic, faint, 0, 0, ink * 0.12f);
    addMask(pic, blur(lines, 2), 0, 0, ink * 0.35f);
    addMask(pic, lines, 0, 0, ink);
    return pic;
}

// The planes' pictures, one material each.
std::string drawingPath(int i) { return kDir + "plan" + std::to_string(i + 1) + ".jpg"; }
std::string drawingMaterial(int i) { return "Calque" + std::to_string(i + 1); }

// A flat rectangle facing the camera (towards −z), seen from both sides through its material.
void plane(MeshBuilder& mesh, float halfWidth, float halfHeight) {
    const Vec3 p[4] = {{-halfWidth, halfHeight, 0},
                       {halfWidth, halfHeight, 0},
                       {halfWidth, -halfHeight, 0},
                       {-halfWidth, -halfHeight, 0}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.quad(p, uv, {0, 0, -1});
}

// The corridor's four walls facing inwards, plain (a picture on walls that fill the screen
// twice a frame costs more than the rest of the scene), cut along z so their lighting falls off
// with the distance from the lamp.
void corridor(MeshBuilder& mesh) {
    const float step = (kCorridorEnd - kCorridorStart) / kCorridorSteps;
    const float across[4][2][2] = {{{-kHalfWidth, -kHalfHeight}, {-kHalfWidth, kHalfHeight}},
                                   {{kHalfWidth, kHalfHeight}, {kHalfWidth, -kHalfHeight}},
                                   {{-kHalfWidth, kHalfHeight}, {kHalfWidth, kHalfHeight}},
                                   {{kHalfWidth, -kHalfHeight}, {-kHalfWidth, -kHalfHeight}}};
    const Vec3 inward[4] = {{1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    const float uv[4][2] = {};
    for (int w = 0; w < 4; ++w) {
        const float(&a)[2] = across[w][0];
        const float(&b)[2] = across[w][1];
        for (int s = 0; s < kCorridorSteps; ++s) {
            const float z0 = kCorridorStart + step * s, z1 = z0 + step;
            const Vec3 p[4] = {
                {a[0], a[1], z0}, {b[0], b[1], z0}, {b[0], b[1], z1}, {a[0], a[1], z1}};
            mesh.quad(p, uv, inward[w]);
        }
    }
}

// The corridor's frame: a rectangular rib across it every 1500 units and rails along its four
// edges, thin bars just inside the walls.
void frame(MeshBuilder& mesh) {
    constexpr float kInset = 10, kBar = 50, kRibSpacing = 1500, kRail = 60;
    const float uv[4][2] = {};
    const float w = kHalfWidth - kInset, h = kHalfHeight - kInset;
    auto bar = [&](float x0, float y0, float x1, float y1, float z) {
        const Vec3 p[4] = {{x0, y1, z}, {x1, y1, z}, {x1, y0, z}, {x0, y0, z}};
        mesh.quad(p, uv, {0, 0, -1});
    };
    for (float z = kCorridorStart + kRibSpacing / 2; z < kCorridorEnd; z += kRibSpacing) {
        bar(-w, h - kBar, w, h, z);
        bar(-w, -h, w, -h + kBar, z);
        bar(-w, -h + kBar, -w + kBar, h - kBar, z);
        bar(w - kBar, -h + kBar, w, h - kBar, z);
    }
    for (float side : {-1.0f, 1.0f})
        for (float level : {-1.0f, 1.0f}) {
            const float x = side * w, y0 = level * h, y1 = level * (h - kRail);
            const Vec3 p[4] = {{x, y0, kCorridorStart},
                               {x, y1, kCorridorStart},
                               {x, y1, kCorridorEnd},
                               {x, y0, kCorridorEnd}};
            mesh.quad(p, uv, {-side, 0, 0});
        }
}

Bytes sceneFile() {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    file.ambient = {0.16f, 0.16f, 0.18f};

    // The camera sways slowly down the corridor, looking along +z at a point far ahead: the
    // reverse pass looks back from that point.
    u3d::U3dCamera& cam = file.cameras.emplace_back();
    cam.name = "Camera01";
    cam.fov = 70;
    constexpr int kKeys = 12;
    constexpr float kFrames = 1320;
    for (int i = 0; i <= kKeys; ++i) {
        const float f = float(i) / kKeys, a = f * kTwoPi;
        const Vec3 eye{-420 * std::sin(a * 1.5f), 260 * std::sin(a), -5400 + 1600 * f};
        const Vec3 target{300 * std::sin(a), -150 * std::cos(a * 0.75f), 14000};
        if (i == 0) {
            cam.eye = eye;
            cam.target = target;
        }
        cam.eyeKeys.push_back(key3(eye, f * kFrames));
        cam.targetKeys.push_back(key3(target, f * kFrames));
    }

    // The frame is part of the corridor's object, after its walls: the walls' material on the
    // first face keeps the object out of the drift of the see-through planes.
    MeshBuilder mesh;
    mesh.setMaterial(kWallMaterial);
    corridor(mesh);
    mesh.setMaterial(kFrameMaterial);
    frame(mesh);
    addStillObject(file, mesh, "Couloir", "PAROIE", {0, 0, 0}).materials = {"PAROIE", "CADRE"};

    Rng rng(64);
    const float spacing = (kFarZ - kNearZ) / kPlaneCount;
    for (int i = 0; i < kPlaneCount; ++i) {
        const float halfWidth = rng.range(380, 650);
        plane(mesh, halfWidth, halfWidth * rng.range(0.6f, 0.85f));
        const Vec3 at{rng.range(-1500, 1500), rng.range(-1000, 1000),
                      kNearZ + spacing * (i + rng.range(0.1f, 0.9f))};
        addStillObject(file, mesh, "Plan" + std::to_string(i + 1),
                       drawingMaterial(i % kDrawingCount), at,
                       rotationKey({0, 0, 1}, rng.range(-0.35f, 0.35f)));
    }

    u3d::U3dLight& lamp = file.lights.emplace_back();
    lamp.name = "Lampe";
    lamp.position = {0, 0, 1500};
    lamp.colour = {1.0f, 0.95f, 0.85f};
    lamp.multiplier = 1.2f;
    lamp.attenuation = 1;
    lamp.innerRange = 3000;
    lamp.outerRange = 17000;
    lamp.target = {0, 0, 14000};
    return u3d::writeU3d(file);
}

std::string sceneMaterials() {
    u3d::TxmWriter txm;
    txm.comment("Plans.txm: opaque plain walls, their pale frame and the drawings on the")
        .comment("drifting planes added (the reverse pass fades them all)");
    for (int i = 0; i < kDrawingCount; ++i)
        txm.open(drawingPath(i));
    txm.material("PAROIE").colour(80, 88, 110).shading("Gouraud");
    txm.material("CADRE").colour(150, 205, 255).transp("AAdd").shading("Gouraud").twoSided();
    for (int i = 0; i < kDrawingCount; ++i)
        txm.material(drawingMaterial(i))
            .tex1(drawingPath(i))
            .transp("AAdd")
            .shading("Rien")
            .twoSided();
    txm.end();
    return txm.text();
}

// --- the clock -------------------------------------------------------------------------------
// Every part lies in its object's xy plane around its own origin (the code spins it about
// its z axis) and faces the camera, which looks along +z from the −z side.

constexpr float kDialRadius = 640;

// The part of a square picture (half side `half`) between the radii inner and outer (both
// fractions of `half`), as a ring of quads, or a fan when inner is 0: only what the picture
// draws is drawn, and the parts cover little more of the screen than their ink.
void ring(MeshBuilder& mesh, float half, float inner, float outer) {
    constexpr int kSteps = 32;
    auto point = [&](float r, int step) {
        const float a = kTwoPi * float(step % kSteps) / kSteps;
        return Vec3{r * half * std::cos(a), r * half * std::sin(a), 0};
    };
    auto uvOf = [&](const Vec3& p, float(&uv)[2]) {
        uv[0] = p[0] / (2 * half) + 0.5f;
        uv[1] = 0.5f - p[1] / (2 * half);
    };
    for (int s = 0; s < kSteps; ++s) {
        if (inner > 0) {
            const Vec3 p[4] = {point(outer, s), point(outer, s + 1), point(inner, s + 1),
                               point(inner, s)};
            float uv[4][2];
            for (int k = 0; k < 4; ++k)
                uvOf(p[k], uv[k]);
            mesh.quad(p, uv, {0, 0, -1});
        } else {
            const Vec3 p[3] = {{0, 0, 0}, point(outer, s), point(outer, s + 1)};
            float uv[3][2];
            for (int k = 0; k < 3; ++k)
                uvOf(p[k], uv[k]);
            mesh.triangle(p, uv, {0, 0, -1});
        }
    }
}

// The seconds hand: a long thin needle from a short tail, with a round hub.
void needle(MeshBuilder& mesh, float z) {
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec3 blade[4] = {{0, 600, z}, {-14, 0, z}, {0, -130, z}, {14, 0, z}};
    mesh.quad(blade, uv, {0, 0, -1});
    const int steps = 16;
    for (int s = 0; s < steps; ++s) {
        const float a0 = kTwoPi * s / steps, a1 = kTwoPi * (s + 1) / steps;
        const Vec3 p[3] = {{0, 0, z - 1},
                           {34 * std::cos(a0), 34 * std::sin(a0), z - 1},
                           {34 * std::cos(a1), 34 * std::sin(a1), z - 1}};
        const float tuv[3][2] = {{0.5f, 0.5f}, {0, 0}, {1, 0}};
        mesh.triangle(p, tuv, {0, 0, -1});
    }
}

struct ClockPart {
    const char* name;
    const char* material;
    float half;         // half the side of its picture's square
    float inner, outer; // the ring of the picture it covers, in fractions of `half`
    Vec3 at;            // where its pivot sits
};
const ClockPart kClockParts[] = {
    {"Cadran", "Cadran", kDialRadius, 0.64f, 0.99f, {0, 0, 0}},
    {"Anneau", "Anneau", 430, 0.6f, 0.96f, {0, 0, -4}},
    {"Rouage1", "Rouage", 250, 0.0f, 0.99f, {560, 470, -2}},
    {"Rouage2", "Rouage", 190, 0.0f, 0.99f, {-430, -560, -2}},
    {"Aiguilles", "Aiguilles", 560, 0.0f, 0.87f, {0, 0, -8}},
};

Bytes clockFile() {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    u3d::U3dCamera& cam = file.cameras.emplace_back();
    cam.name = "Camera01";
    cam.fov = 70;
    cam.eye = {560, -40, -2050};
    cam.target = {560, -40, 0};

    MeshBuilder mesh;
    for (const ClockPart& part : kClockParts) {
        ring(mesh, part.half, part.inner, part.outer);
        addStillObject(file, mesh, part.name, part.material, part.at);
    }
    needle(mesh, 0);
    addStillObject(file, mesh, "Trotteuse", "APE", {0, 0, -14});
    return u3d::writeU3d(file);
}

std::string clockMaterials() {
    u3d::TxmWriter txm;
    txm.comment("clock.txm: the spinning parts darken what lies behind them (white = black);")
        .comment("the seconds hand APE is plain orange");
    const char* const pictures[] = {"cadran", "anneau", "rouage", "aiguilles"};
    const char* const materials[] = {"Cadran", "Anneau", "Rouage", "Aiguilles"};
    for (const char* p : pictures)
        txm.open(kDir + p + ".jpg");
    for (int i = 0; i < 4; ++i)
        txm.material(materials[i]).tex1(kDir + pictures[i] + ".jpg").transp("AMul").shading("Rien");
    txm.material("APE").colour(255, 130, 30).shading("Rien");
    txm.end();
    return txm.text();
}

// The dial: a thick rim, sixty minute ticks, twelve hour bars.
Mask dial() {
    Mask m(256, 256);
    const float c = 128;
    strokePath(m, ellipse(c, c, 122, 122, 128), 5.0f, true);
    strokePath(m, ellipse(c, c, 112, 112, 128), 1.5f, true);
    for (int t = 0; t < 60; ++t) {
        const float a = kTwoPi * t / 60, inner = t % 5 == 0 ? 86.0f : 100.0f;
        strokeSegment(m, {c + inner * std::cos(a), c + inner * std::sin(a)},
                      {c + 110 * std::cos(a), c + 110 * std::sin(a)}, t % 5 == 0 ? 6.0f : 2.0f);
    }
    return m;
}

// The inner ring: a band of dots with three gaps.
Mask ring() {
    Mask m(256, 256);
    const float c = 128;
    strokePath(m, ellipse(c, c, 118, 118, 128), 3.0f, true);
    for (int t = 0; t < 48; ++t) {
        if (t % 16 > 12) continue;
        const float a = kTwoPi * t / 48;
        fillPolygon(m, ellipse(c + 100 * std::cos(a), c + 100 * std::sin(a), 5, 5, 16));
    }
    strokePath(m, ellipse(c, c, 82, 82, 128), 1.5f, true);
    return m;
}

// A gear: teeth around a rim, five spokes, a hub.
Mask gear() {
    Mask m(256, 256);
    const float c = 128;
    Contour outline;
    for (int t = 0; t < 18; ++t) {
        const float a = kTwoPi * t / 18, w = kTwoPi / 18;
        outline.push_back({c + 104 * std::cos(a), c + 104 * std::sin(a)});
        outline.push_back({c + 122 * std::cos(a + 0.15f * w), c + 122 * std::sin(a + 0.15f * w)});
        outline.push_back({c + 122 * std::cos(a + 0.45f * w), c + 122 * std::sin(a + 0.45f * w)});
        outline.push_back({c + 104 * std::cos(a + 0.6f * w), c + 104 * std::sin(a + 0.6f * w)});
    }
    fillPolygon(m, outline);
    Mask hole(256, 256);
    fillPolygon(hole, ellipse(c, c, 88, 88));
    for (int s = 0; s < 5; ++s) {
        const float a = kTwoPi * s / 5;
        Mask spoke(256, 256);
        strokeSegment(spoke, {c, c}, {c + 90 * std::cos(a), c + 90 * std::sin(a)}, 14.0f);
        for (size_t i = 0; i < hole.values.size(); ++i)
            hole.values[i] = std::min(hole.values[i], 1.0f - spoke.values[i]);
    }
    for (size_t i = 0; i < m.values.size(); ++i)
        m.values[i] = std::min(m.values[i], 1.0f - hole.values[i]);
    fillPolygon(m, ellipse(c, c, 24, 24));
    return m;
}

// Hour and minute hands, drawn at ten past ten.
Mask hands() {
    Mask m(256, 256);
    const float c = 128;
    auto hand = [&](float angle, float length, float width) {
        const float ca = std::cos(angle), sa = std::sin(angle);
        fillPolygon(m, {{c - 14 * ca, c - 14 * sa},
                        {c + width * -sa, c + width * ca},
                        {c + length * ca, c + length * sa},
                        {c - width * -sa, c - width * ca}});
    };
    hand(-0.5f * kPi - kTwoPi * 2 / 12, 70, 8);
    hand(-0.5f * kPi + kTwoPi * 10 / 60, 108, 6);
    fillPolygon(m, ellipse(c, c, 12, 12, 32));
    return m;
}

Picture whiteOn(const Mask& m) {
    Picture pic(m.width, m.height);
    addMask(pic, m, 0, 0, {1, 1, 1});
    return pic;
}

// --- the bands and the sweeping line -------------------------------------------------------

// The top band (the bottom one is its mirror image): drawn in InverseMultiply, so it takes
// red and most green away and leaves the scene blue, strongest at the screen's edge and
// fading towards the middle, with faint scan lines.
Picture blueBand() {
    Picture pic(512, 128);
    Mask grain = tileableNoise(512, 128, 8, 3, 65);
    for (int y = 0; y < 128; ++y) {
        const float t = float(y) / 127;
        float strength = t < 0.55f ? 1.0f : 1.0f - (t - 0.55f) / 0.45f;
        strength *= y % 4 == 0 ? 0.85f : 1.0f;
        for (int x = 0; x < 512; ++x) {
            const float s = strength * (0.9f + 0.1f * grain.at(x, y));
            pic.at(x, y) = Colour{0.78f, 0.55f, 0.12f} * s;
        }
    }
    return pic;
}

// A dash of light, repeated a hundred times across the screen: bright along the middle row.
Picture sweepLine() {
    Picture pic(16, 8);
    for (int y = 0; y < 8; ++y) {
        const float across = std::exp(-std::pow((y - 3.5f) / 1.3f, 2.0f));
        for (int x = 0; x < 16; ++x) {
            const float dash = x < 12 ? 1.0f : 0.25f;
            pic.at(x, y) = Colour{0.5f, 0.85f, 1.0f} * (across * dash);
        }
    }
    return pic;
}

} // namespace

void addPlans(MediaSet& set) {
    set.add(kDir + "Plans1.u3d", sceneFile());
    set.addText(kDir + "Plans.txm", sceneMaterials());
    for (int i = 0; i < kDrawingCount; ++i)
        set.add(drawingPath(i), encodeTextureJpeg(drawing(i)));
    set.add(kDir + "clock.u3d", clockFile());
    set.addText(kDir + "clock.txm", clockMaterials());
    set.add(kDir + "cadran.jpg", encodeTextureJpeg(whiteOn(dial())));
    set.add(kDir + "anneau.jpg", encodeTextureJpeg(whiteOn(ring())));
    set.add(kDir + "rouage.jpg", encodeTextureJpeg(whiteOn(gear())));
    set.add(kDir + "aiguilles.jpg", encodeTextureJpeg(whiteOn(hands())));
    set.add(kDir + "bluefond.jpg", encodeTextureJpeg(blueBand()));
    set.add(kDir + "ligne.jpg", encodeTextureJpeg(sweepLine()));
    addPlansCredits(set);
}

} // namespace mediagen
