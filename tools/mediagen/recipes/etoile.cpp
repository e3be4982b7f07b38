#include "engine/math3d.h"
#include "tools/mediagen/recipes/recipes.h"

#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/keys.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/rng.h"
#include "tools/mediagen/kit/shapes.h"

#include <cmath>
#include <cstdio>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\etoile\\";
const std::string kChrome = kDir + "chrome.jpg";
const std::string kSparkles = kDir + "paillettes.jpg";
constexpr float kGolden = 1.6180340f;

// The star plays at 18 frames per second and turns once in 20 s; the scene never plays that
// long, so the loop is only a safety.
constexpr float kTurnFrames = 360;
constexpr uint32_t kLoopFrames = 360;

Vec3 normalised(const Vec3& v) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / l, v[1] / l, v[2] / l};
}

Vec3 crossed(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A cone along `direction` from `start` to `tip` units out of the centre, `radius` thick at
// its base, in `rings` steps along and `segments` around; u runs around, v along.
void spike(MeshBuilder& mesh, const Vec3& direction, float start, float tip, float radius,
           int rings, int segments) {
    const Vec3 d = normalised(direction);
    const Vec3 helper = std::fabs(d[1]) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    const Vec3 u = normalised(crossed(d, helper));
    const Vec3 v = crossed(d, u);
    auto at = [&](int ring, int s) {
        const float t = float(ring) / float(rings);
        const float along = start + (tip - start) * t;
        const float r = radius * std::pow(1 - t, 1.3f);
        const float a = 2 * kPi * float(s % segments) / float(segments);
        const float c = std::cos(a) * r, sn = std::sin(a) * r;
        return Vec3{d[0] * along + u[0] * c + v[0] * sn, d[1] * along + u[1] * c + v[1] * sn,
                    d[2] * along + u[2] * c + v[2] * sn};
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s) {
            const Vec3 p[4] = {at(ring, s), at(ring, s + 1), at(ring + 1, s + 1), at(ring + 1, s)};
            const float a = 2 * kPi * (float(s) + 0.5f) / float(segments);
            const Vec3 out{u[0] * std::cos(a) + v[0] * std::sin(a),
                           u[1] * std::cos(a) + v[1] * std::sin(a),
                           u[2] * std::cos(a) + v[2] * std::sin(a)};
            const float u0 = float(s) / segments, u1 = float(s + 1) / segments;
            const float v0 = float(ring) / rings, v1 = float(ring + 1) / rings;
            const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            mesh.quad(p, uv, out);
        }
}

// "zarb": a sea-urchin star, a round core with twelve long spikes along the icosahedron's
// corners and twenty short ones between them. Its vertices lie at every distance from 30 to
// 170 units from its centre, so the ripple's wave visibly runs out along the spikes.
u3d::U3dObject zarb() {
    MeshBuilder mesh;
    sphere(mesh, {0, 0, 0}, 45, 12, 18);
    const float g = kGolden, h = 1 / kGolden;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f}) {
            for (const Vec3& d : {Vec3{0, a, b * g}, Vec3{a, b * g, 0}, Vec3{a * g, 0, b}})
                spike(mesh, d, 30, 170, 22, 7, 8);
            for (const Vec3& d :
                 {Vec3{0, a * h, b * g}, Vec3{a * h, b * g, 0}, Vec3{a * g, 0, b * h}})
                spike(mesh, d, 30, 110, 16, 7, 8);
            for (float c : {-1.0f, 1.0f})
                spike(mesh, {a, b, c}, 30, 110, 16, 7, 8);
        }
    u3d::U3dObject object;
    object.name = "zarb";
    mesh.moveInto(object);
    object.materials = {"Etoile"};
    object.positionKeys = {key3({0, 0, 0}, 0)};
    const Vec3 axis = normalised({0.3f, 1.0f, 0.15f});
    for (int i = 0; i <= 4; ++i)
        object.rotationKeys.push_back(
            rotationKey(axis, kPi / 2 * float(i), kTurnFrames / 4 * float(i)));
    return object;
}

Bytes sceneFile() {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    u3d::U3dCamera& cam = file.cameras.emplace_back();
    cam.name = "Camera01";
    cam.eye = {0, 60, 720};
    cam.target = {0, 0, 0};
    cam.fov = 45;
    file.objects.push_back(zarb());
    return u3d::writeU3d(file);
}

std::string materialFile() {
    u3d::TxmWriter txm;
    txm.comment("scene.txm: zarb is chrome-gold (environment map) with added sparkles")
        .open(kChrome)
        .open(kSparkles)
        .material("Etoile")
        .tex1(kChrome)
        .tex2(kSparkles)
        .shading("Rien")
        .end();
    return txm.text();
}

// The environment picture: normals that point up read its bottom rows, so the bright sky is
// at the bottom, a dark bronze ground at the top, a hot horizon between, and two highlights.
Picture chrome() {
    const int size = 256;
    Picture pic(size, size);
    for (int y = 0; y < size; ++y) {
        const float v = float(y) / (size - 1);
        const Colour ground = mix({0.18f, 0.08f, 0.03f}, {0.55f, 0.3f, 0.1f}, v * 2);
        const Colour sky = mix({1.0f, 0.85f, 0.5f}, {0.7f, 0.6f, 0.45f}, (v - 0.5f) * 2);
        const Colour base = v < 0.5f ? ground : sky;
        const float horizon = std::exp(-std::pow((v - 0.5f) * 22, 2));
        for (int x = 0; x < size; ++x)
            pic.at(x, y) = base + Colour{1.0f, 0.9f, 0.7f} * horizon;
    }
    addGlow(pic, 0.33f * size, 0.8f * size, 60, {1.0f, 1.0f, 0.95f}, 2.0f);
    addGlow(pic, 0.75f * size, 0.3f * size, 50, {0.8f, 0.4f, 0.1f}, 2.0f);
    return pic;
}

// Sparse glints on black, added over the chrome along the spikes.
Picture sparkles() {
    const int size = 128;
    Picture pic(size, size);
    Rng rng(91);
    for (int i = 0; i < 40; ++i) {
        const float x = rng.range(0, size), y = rng.range(0, size);
        const float radius = rng.range(2, 6), brightness = rng.range(0.4f, 0.9f);
        addGlow(pic, x, y, radius, Colour{0.6f, 0.8f, 1.0f} * brightness, 1.5f);
    }
    return pic;
}

// The greeting marks: 24 abstract emblems of our own, light on black (they are added), each
// a 64-pixel mark at the left with a group's name beside it.
constexpr int kLogoCount = 24;
constexpr int kLogoWidth = 128, kLogoHeight = 64;

// `points` tips on a circle of `outer` radius with notches on `inner` between them (a regular
// polygon when both are equal), the first tip at `angle`.
Contour starOutline(float cx, float cy, float outer, float inner, int points, float angle) {
    Contour c;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = angle + kPi * float(i) / float(points);
        const float r = i % 2 ? inner : outer;
        c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return c;
}

Contour disc(float cx, float cy, float r) { return ellipse(cx, cy, r, r, 32); }

// Takes what the polygon covers out of the mask.
void cutOut(Mask& mask, const Contour& polygon) {
    Mask cut(mask.width, mask.height);
    fillPolygon(cut, polygon);
    for (size_t i = 0; i < mask.values.size(); ++i)
        mask.values[i] = std::fmin(mask.values[i], 1 - cut.values[i]);
}

void emblem(Mask& m, int family, int variant, Rng& rng) {
    const float c = 32, turn = rng.range(0, kPi);
    switch (family) {
    case 0: // rings around a dot
        strokePath(m, disc(c, c, 25), 3, true);
        strokePath(m, disc(c, c, 15), 2.5f, true);
        fillPolygon(m, disc(c, c, 4.0f + 2.0f * float(variant)));
        break;
    case 1: { // a polygon outline around a smaller one turned half a side
        const int sides = 3 + variant;
        strokePath(m, starOutline(c, c, 27, 27, sides, turn), 3.5f, true);
        fillPolygon(m, starOutline(c, c, 11, 11, sides, turn + kPi / float(sides)));
        break;
    }
    case 2: // a star with a hole
        fillPolygon(m, starOutline(c, c, 28, 12, 5 + variant, -kPi / 2));
        cutOut(m, disc(c, c, 5));
        break;
    case 3: { // a spiral
        Contour spiral;
        const float winds = 2.0f + 0.5f * float(variant);
        constexpr int kSteps = 48;
        for (int i = 0; i <= kSteps; ++i) {
            const float t = float(i) / kSteps, a = turn + t * winds * 2 * kPi, r = 4 + 23 * t;
            spiral.push_back({c + r * std::cos(a), c + r * std::sin(a)});
        }
        strokePath(m, spiral, 3, false);
        fillPolygon(m, disc(c, c, 3));
        break;
    }
    case 4: { // bars of a level meter
        strokeSegment(m, {6, 58}, {58, 58}, 3);
        const int bars = 5 + variant;
        for (int i = 0; i < bars; ++i) {
            const float x = 8 + 48 * float(i) / float(bars - 1);
            strokeSegment(m, {x, 52}, {x, rng.range(10, 40)}, 5);
        }
        break;
    }
    case 5: // nested chevrons over a dot
        fillPolygon(m, disc(c, 54, 3));
        for (int i = 0; i < 2 + variant; ++i) {
            const float y = 12 + 11 * float(i);
            strokePath(m, {{8, y + 14}, {c, y}, {56, y + 14}}, 4.5f, false);
        }
        break;
    case 6: { // a diamond of dots
        const int n = 2 + variant;
        for (int i = -n; i <= n; ++i)
            for (int j = -n; j <= n; ++j)
                if (std::abs(i) + std::abs(j) <= n && (i + j) % 2 == 0)
                    fillPolygon(m, disc(c + 26 * float(i) / n, c + 26 * float(j) / n, 3.2f));
        break;
    }
    default: // a crescent with a small star
        fillPolygon(m, disc(c, c, 26));
        cutOut(m, disc(c + 9 + 2 * float(variant), c - 5, 21));
        fillPolygon(m, starOutline(c + 13, c - 8, 8, 3.5f, 4 + variant, turn));
        break;
    }
}

// The names beside the marks: greetings to groups of our own invention (none is a real
// group's), one a logo, set in condensed capitals so that they read at the logos' size.
const char* const kGroupNames[kLogoCount] = {
    "QUILLOW", "MARZEPAN", "TOVRAK",  "ULMBRAE", "SINTREL", "PAXOLO",   "DERVANE", "YOMIKRI",
    "OBELINN", "KESTRANI", "FJOLT",   "WENDRAK", "ZIBORA",  "AMBERLO",  "NORNITH", "CALVEXA",
    "GRUNTLE", "ISPAHEL",  "JORVANE", "LUMISK",  "MORDELO", "PELLIWAY", "RASTOVA", "TIBERWYN",
};
constexpr int kNameLeft = 68, kNameTop = 18, kNameWidth = 58, kNameHeight = 28;

Picture logo(const Font& font, int index) {
    static const Colour kInks[] = {{0.6f, 0.85f, 1.0f}, {1.0f, 0.8f, 0.45f}, {0.75f, 1.0f, 0.6f},
                                   {1.0f, 0.6f, 0.8f},  {0.8f, 0.7f, 1.0f},  {0.95f, 0.95f, 0.9f}};
    Rng rng(500 + uint64_t(index));
    const Colour ink = kInks[index % 6];
    Mask mark(kLogoWidth, kLogoHeight);
    emblem(mark, index % 8, index / 8, rng);
    addInto(mark, fitText(font, kGroupNames[index], kNameWidth, kNameHeight, 1), kNameLeft,
            kNameTop);
    Picture pic(kLogoWidth, kLogoHeight);
    addMask(pic, blur(mark, 3), 0, 0, ink * 0.45f);
    addMask(pic, mark, 0, 0, ink * 0.9f);
    return pic;
}

} // namespace

void addEtoile(MediaSet& set) {
    set.add(kDir + "scene.u3d", sceneFile());
    set.addText(kDir + "scene.txm", materialFile());
    set.add(kChrome, encodeTextureJpeg(chrome()));
    set.add(kSparkles, encodeTextureJpeg(sparkles()));
    const Font condensed("DejaVuSansCondensed-Bold.ttf");
    for (int i = 0; i < kLogoCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "logo%02d.jpg", i);
        set.add("Datas\\meshes\\Etoile\\" + std::string(name),
                encodeTextureJpeg(logo(condensed, i)));
    }
}

} // namespace mediagen
