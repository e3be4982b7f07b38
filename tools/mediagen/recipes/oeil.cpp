#include "engine/math3d.h"
#include "tools/mediagen/recipes/recipes.h"

#include "data/media_names.h"
#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/keys.h"
#include "tools/mediagen/kit/mesh.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/rng.h"
#include "tools/mediagen/kit/shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\Oeil\\";

// --- the morphing eyeball ------------------------------------------------------------------
// One sphere and four shapes of it (the same vertices moved), each a hidden object the morph
// keys name. The cycle of 320 frames ends where it began and the scene loops there; it plays
// about 461 frames.
constexpr float kRadius = 60;
constexpr float kCycle = 320;
constexpr int kRings = 24, kSegments = 32;

using Shape = std::function<float(const Vec3& direction)>; // radius along a unit direction

float azimuth(const Vec3& d) { return std::atan2(d[2], d[0]); }
float polar(const Vec3& d) { return std::acos(std::clamp(d[1], -1.0f, 1.0f)); }

const Shape kShapes[] = {
    // the eyeball itself
    [](const Vec3&) { return kRadius; },
    // a star: spikes in six rows of five
    [](const Vec3& d) {
        const float s = std::max(0.0f, std::sin(6 * azimuth(d)) * std::sin(5 * polar(d)));
        return kRadius * (1 + 0.5f * s * s);
    },
    // an almond with the cornea bulging towards the camera (which looks along +z)
    [](const Vec3& d) {
        const Vec3 q{d[0] / 1.45f, d[1] / 0.75f, d[2] / 0.85f};
        const float r = 1 / std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        const float front = std::max(0.0f, -d[2] - 0.85f) / 0.15f;
        return kRadius * (r + 0.25f * front * front);
    },
    // a twisted wave
    [](const Vec3& d) { return kRadius * (1 + 0.22f * std::sin(3 * azimuth(d) + 4 * polar(d))); },
};
constexpr int kShapeCount = 4;

u3d::U3dObject shaped(const u3d::U3dObject& sphere, const Shape& shape) {
    u3d::U3dObject o = sphere;
    for (auto& v : o.vertices) {
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        const Vec3 d{v[0] / length, v[1] / length, v[2] / length};
        const float r = shape(d);
        v = {d[0] * r, d[1] * r, d[2] * r};
    }
    return o;
}

Bytes morphFile() {
    u3d::U3dFile file;
    file.loopFrames = uint32_t(kCycle);
    file.ambient = {0.3f, 0.28f, 0.25f};
    u3d::U3dCamera& cam = file.cameras.emplace_back();
    cam.name = "Camera01";
    cam.fov = 60;
    cam.eye = {0, -18, -230};
    cam.target = {0, -18, 0};

    MeshBuilder mesh;
    u3d::U3dObject sphereMesh;
    sphere(mesh, {0, 0, 0}, kRadius, kRings, kSegments);
    mesh.moveInto(sphereMesh);

    // targets first: the morph keys name objects already read
    for (int i = 0; i < kShapeCount; ++i) {
        u3d::U3dObject shape = shaped(sphereMesh, kShapes[i]);
        shape.name = "Forme" + std::to_string(i + 1);
        shape.materials = {"Globe"};
        shape.positionKeys = {key3({0, 0, 0}, 0)};
        shape.rotationKeys = {u3d::Key4{}};
        shape.hideKeys = {0};
        file.objects.push_back(std::move(shape));
    }
    u3d::U3dObject& eye = file.objects.emplace_back(sphereMesh);
    eye.name = "Globe";
    eye.materials = {"Globe"};
    eye.positionKeys = {key3({0, 0, 0}, 0)};
    // the eye looks around: left, up, right, back to the front
    const float turns[][4] = {
        {0, 1, 0, 0}, {0, 1, 0, 0.7f}, {1, 0, 0, -0.45f}, {0, 1, 0, -0.7f}, {0, 1, 0, 0}};
    const int order[] = {0, 1, 2, 3, 0}; // the shape at each fifth of the cycle
    for (int k = 0; k < 5; ++k) {
        const float frame = kCycle * k / 4;
        eye.rotationKeys.push_back(
            rotationKey({turns[k][0], turns[k][1], turns[k][2]}, turns[k][3], frame));
        u3d::MorphKey m;
        m.target = "Forme" + std::to_string(order[k] + 1);
        m.at.frame = frame;
        eye.morphKeys.push_back(m);
    }

    u3d::U3dLight& light = file.lights.emplace_back();
    light.name = "Soleil";
    light.position = {-220, 260, -320};
    light.colour = {1.0f, 0.92f, 0.75f};
    light.multiplier = 0.9f;
    light.target = {0, 0, 0};
    return u3d::writeU3d(file);
}

std::string morphMaterials() {
    u3d::TxmWriter txm;
    txm.comment("morph.txm: the eyeball's skin, and a golden sky added through environment")
        .comment("coordinates on the second texture")
        .open(kDir + "globe.jpg")
        .open(kDir + "reflet.jpg")
        .material("Globe")
        .tex1(kDir + "globe.jpg")
        .tex2(kDir + "reflet.jpg")
        .texTransp2("Add")
        .shading("Gouraud")
        .end();
    return txm.text();
}

// An iris of `radius` pixels at (cx, cy): radial fibres in two colours, a dark rim, the pupil.
void paintIris(Picture& pic, float cx, float cy, float radius, Colour inner, Colour outer,
               uint64_t seed) {
    Rng rng(seed);
    Mask disc(pic.width, pic.height);
    fillPolygon(disc, ellipse(cx, cy, radius, radius));
    paintMask(pic, disc, 0, 0, outer);
    Mask fibres(pic.width, pic.height);
    for (int i = 0; i < 90; ++i) {
        const float a = rng.unit() * kTwoPi, r0 = radius * rng.range(0.3f, 0.5f);
        const float r1 = radius * rng.range(0.7f, 0.97f);
        strokeSegment(fibres, {cx + r0 * std::cos(a), cy + r0 * std::sin(a)},
                      {cx + r1 * std::cos(a), cy + r1 * std::sin(a)}, radius * 0.05f,
                      rng.range(0.4f, 1.0f));
    }
    paintMask(pic, fibres, 0, 0, inner);
    Mask rim(pic.width, pic.height);
    strokePath(rim, ellipse(cx, cy, radius, radius), radius * 0.12f, true);
    paintMask(pic, rim, 0, 0, outer * 0.3f);
    Mask pupil(pic.width, pic.height);
    fillPolygon(pupil, ellipse(cx, cy, radius * 0.38f, radius * 0.38f));
    paintMask(pic, pupil, 0, 0, {0.01f, 0.01f, 0.02f});
}

// The eyeball's skin around the sphere (u around, v from the top): a white with red veins
// and the iris where the sphere faces the camera (u = 0.75, v = 0.5).
Picture globeSkin() {
    Picture pic(512, 256, {0.9f, 0.87f, 0.84f});
    Rng rng(71);
    Mask veins(512, 256);
    for (int i = 0; i < 26; ++i) {
        Contour path{{rng.range(0, 512), rng.range(20, 236)}};
        float a = rng.unit() * kTwoPi;
        for (int s = 0; s < 30; ++s) {
            a += rng.range(-0.5f, 0.5f);
            const Point2& p = path.back();
            path.push_back({p[0] + 5 * std::cos(a), p[1] + 5 * std::sin(a)});
        }
        strokePath(veins, path, rng.range(0.8f, 1.8f), false, rng.range(0.3f, 0.8f));
    }
    paintMask(pic, veins, 0, 0, {0.75f, 0.2f, 0.18f});
    paintIris(pic, 384, 128, 46, {0.85f, 0.65f, 0.2f}, {0.15f, 0.45f, 0.35f}, 72);
    Mask shine(512, 256);
    fillPolygon(shine, ellipse(372, 114, 8, 6, 24));
    paintMask(pic, shine, 0, 0, {1, 1, 1});
    return pic;
}

// The environment: a warm sky over a dark ground with two soft lights; added, so kept dim.
Picture goldenSky() {
    Picture pic(256, 256);
    fillVerticalGradient(pic, {0.04f, 0.03f, 0.01f}, {0.32f, 0.24f, 0.08f});
    addGlow(pic, 80, 200, 70, {0.45f, 0.4f, 0.3f}, 2.0f);
    addGlow(pic, 190, 150, 40, {0.3f, 0.25f, 0.15f}, 2.0f);
    return pic;
}

// --- titles, words and the large text --------------------------------------------------

// Text lit on black (every one of these is added to the screen), with a soft glow.
Picture litText(const Mask& text, Colour ink) {
    Picture pic(text.width, text.height);
    addMask(pic, blur(text, 2), 0, 0, ink * 0.45f);
    addMask(pic, text, 0, 0, ink);
    return pic;
}

// Turned a quarter clockwise: it reads from top to bottom.
Mask turned(const Mask& m) {
    Mask out(m.height, m.width);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            out.at(m.height - 1 - y, x) = m.at(x, y);
    return out;
}

// What the words say, in the order of their pictures' names (data/media_names.h): those
// that slide down the right edge are set on end, reading downwards.
constexpr int kTopWordHidden = 22; // rows at the start of a top word, above the screen
const char* const kTopTexts[kOeilWords] = {".com",  "evil", "eyes",  "hurt",
                                           "roots", "seek", "waste", "weed"};
const char* const kLeftTexts[kOeilWords] = {"back", "clear", "fear", "http://",
                                            "tear", "today", "void", "waste"};

// The trash title: heavy letters eaten by grain and scratches.
Picture trashTitle(const Font& font) {
    Mask text = fitText(font, "ZUMARO", 256, 64, 3);
    Mask grain = tileableNoise(256, 64, 16, 3, 73);
    Mask scratches(256, 64);
    Rng rng(74);
    for (int i = 0; i < 7; ++i)
        strokeSegment(scratches, {rng.range(0, 256), 0}, {rng.range(0, 256), 64},
                      rng.range(1.0f, 2.5f));
    for (size_t i = 0; i < text.values.size(); ++i)
        text.values[i] *= std::clamp(grain.values[i] * 1.8f - 0.2f, 0.25f, 1.0f) *
                          (1.0f - 0.8f * scratches.values[i]);
    return litText(text, {1.0f, 0.55f, 0.4f});
}

// A column of text in dim gold, laid over the whole height of the screen.
Picture largeText(const Font& font) {
    const char* const lines = "what the eye keeps\nthe light forgets\nlids fall like curtains\n"
                              "on a room full of pictures\nwe look until\nthe looking looks back\n"
                              "every blink a cut\nevery stare a wound\nwhat is seen\n"
                              "cannot be unseen\nopen\nand see";
    Mask text = font.render(lines, 34);
    Picture pic(512, 512);
    addMask(pic, text, (512 - text.width) / 2, (512 - text.height) / 2, {0.32f, 0.26f, 0.14f});
    return pic;
}

Picture dot() {
    Picture pic(32, 32);
    addGlow(pic, 16, 16, 15, {1.0f, 0.85f, 0.5f}, 2.0f);
    return pic;
}

// --- the eye of the transition ----------------------------------------------------------

// A close-up of an open eye filling the screen: skin, the lids' almond, the eyeball with its
// iris, lashes along the upper lid and the crease above it.
Picture fakeEye() {
    const int n = 256;
    Picture pic(n, n);
    fillVerticalGradient(pic, {0.75f, 0.55f, 0.45f}, {0.62f, 0.42f, 0.34f});
    Contour upper = ellipseArc(128, 150, 112, 82, 1.0f * kPi, 2.0f * kPi, 48);
    Contour lower = ellipseArc(128, 112, 112, 52, 0.0f, 1.0f * kPi, 48);
    Contour almond = upper;
    almond.insert(almond.end(), lower.begin() + 1, lower.end() - 1);
    Mask opening(n, n);
    fillPolygon(opening, almond);
    Picture eyeball(n, n, {0.93f, 0.9f, 0.88f});
    paintIris(eyeball, 128, 130, 50, {0.9f, 0.7f, 0.25f}, {0.2f, 0.4f, 0.55f}, 75);
    Mask shine(n, n);
    fillPolygon(shine, ellipse(112, 112, 9, 7, 24));
    paintMask(eyeball, shine, 0, 0, {1, 1, 1});
    // the eyeball shows through the opening, shaded under the upper lid
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float shade = 0.7f + 0.3f * std::clamp((y - 70) / 60.0f, 0.0f, 1.0f);
            pic.at(x, y) = mix(pic.at(x, y), eyeball.at(x, y) * shade, opening.at(x, y));
        }
    Mask lids(n, n), crease(n, n), lashes(n, n);
    strokePath(lids, upper, 5.0f, false);
    strokePath(lids, lower, 2.5f, false, 0.6f);
    strokePath(crease, ellipseArc(128, 150, 118, 112, 1.12f * kPi, 1.88f * kPi, 40), 3.0f, false);
    for (size_t i = 3; i + 3 < upper.size(); i += 2) {
        const Point2& p = upper[i];
        const float out = (p[0] - 128) / 112;
        strokeSegment(lashes, p, {p[0] + out * 22, p[1] - 20 + std::fabs(out) * 8}, 2.0f);
    }
    paintMask(pic, blur(crease, 2), 0, 0, {0.45f, 0.28f, 0.22f});
    paintMask(pic, lids, 0, 0, {0.3f, 0.15f, 0.12f});
    paintMask(pic, lashes, 0, 0, {0.06f, 0.04f, 0.04f});
    return pic;
}

} // namespace

void addOeil(MediaSet& set) {
    set.add(kDir + "morph.u3d", morphFile());
    set.addText(kDir + "morph.txm", morphMaterials());
    set.add(kDir + "globe.jpg", encodeTextureJpeg(globeSkin()));
    set.add(kDir + "reflet.jpg", encodeTextureJpeg(goldenSky()));

    const Font serif("DejaVuSerif-BoldItalic.ttf");
    const Font sans("DejaVuSans-Bold.ttf");
    set.add(kDir + "revive.jpg",
            encodeTextureJpeg(litText(fitText(serif, "revive", 256, 64, 3), {1.0f, 0.85f, 0.5f})));
    set.add(kDir + "ZUMAROtrash.jpg", encodeTextureJpeg(trashTitle(sans)));
    const Colour wordInk{1.0f, 0.92f, 0.7f};
    for (int i = 0; i < kOeilWords; ++i) {
        // A top word comes to rest at twice its size with its top eighth above the screen:
        // its letters keep to the rest.
        Mask top(128, 32);
        addInto(top, fitText(sans, kTopTexts[i], 128 - kTopWordHidden, 32, 3), kTopWordHidden, 0);
        set.add(kDir + kOeilTopWords[i] + ".jpg", encodeTextureJpeg(litText(turned(top), wordInk)));
        const Mask left = fitText(sans, kLeftTexts[i], 128, 32, 3);
        set.add(kDir + kOeilLeftWords[i] + ".jpg", encodeTextureJpeg(litText(left, wordInk)));
    }
    set.add(kDir + "Text.jpg", encodeTextureJpeg(largeText(Font("DejaVuSerif-Italic.ttf"))));
    set.add(kDir + "Rond.jpg", encodeTextureJpeg(dot()));
    set.add("Datas\\meshes\\oeil\\fakeoeil.jpg", encodeTextureJpeg(fakeEye()));
}

} // namespace mediagen
