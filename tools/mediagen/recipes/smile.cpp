#include "engine/math3d.h"
#include "tools/mediagen/recipes/recipes.h"

#include "tools/mediagen/kit/keys.h"
#include "tools/mediagen/kit/mesh.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/rng.h"
#include "tools/mediagen/kit/shapes.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\Smile\\";

// --- the face ---------------------------------------------------------------------------
// A face mask: an oval half-dome 160 units wide and 200 high, its front towards −z where the
// camera stands (looking along +z, so world +x is on the right of the screen). One picture is
// laid over it from the front; the mouth is painted wide open in laughter. Four shapes of the
// same mesh move the skin under the picture: squeezing the mouth shut and pulling its corners
// down or up, narrowing the eyes, lifting the cheeks and brows. The morph keys run from a sad
// face through a calm one to a smile and a laugh over the scene's 150 frames.
constexpr float kHalfWidth = 80, kHalfHeight = 100;
constexpr float kDome = 62;    // how far the middle of the face stands out of its rim
constexpr int kGridCells = 64; // square grid cells, mapped onto the oval
constexpr int kPicture = 512;

// The face's features, in face units (x right, y up, the oval's centre at 0).
constexpr float kEyeX = 29, kEyeY = 12;
constexpr float kMouthY = -50, kMouthHalfWidth = 24;

struct Expression {
    float mouthOpen;    // 1: as painted (open); small: lips pressed together
    float cornerOut;    // mouth corners pulled outwards
    float cornerUp;     // and upwards (negative: down)
    float cheeks;       // 0 … 1: cheeks lifted and rounded
    float eyesOpen;     // 1: as painted; smaller: narrowed
    float browsInnerUp; // the inner ends of the brows raised (worry)
    float browsUp;      // the whole brows raised
};

struct Shape {
    const char* name;
    Expression expression;
};
const Shape kShapes[] = {
    {"Triste", {0.12f, -1.5f, -7, 0, 0.85f, 6, 0}},
    {"Calme", {0.16f, 0, 0, 0, 1, 0, 0}},
    {"Sourire", {0.3f, 3, 8, 0.6f, 0.72f, 0, 1}},
    {"Rire", {1, 4, 10, 1, 0.5f, 0, 3}},
};
// Morph keys: the shape shown at each frame.
struct FaceKey {
    int shape;
    float frame;
};
constexpr FaceKey kFaceKeys[] = {{0, 0}, {1, 30}, {2, 75}, {3, 118}, {3, 150}};
constexpr uint32_t kLoopFrames = 100000; // the scene plays 150 frames

float bump(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return std::exp(-(dx * dx + dy * dy));
}
// The same for both sides of the face.
float pairBump(float x, float y, float cx, float cy, float rx, float ry) {
    return bump(std::fabs(x), y, cx, cy, rx, ry);
}

// Squeezes y towards `centre` by `factor` where the weight is 1, not at all where it is 0.
float squeeze(float y, float centre, float factor, float weight) {
    return centre + (y - centre) * (1 - weight * (1 - factor));
}

// How far a point of the rest face stands out of the rim plane.
float relief(float x, float y, float cheeks) {
    return 9 * bump(x, y, 0, -8, 9, 16) + 5 * bump(x, y, 0, -19, 7, 6) // nose, its tip
           - 6 * pairBump(x, y, kEyeX, kEyeY, 13, 9)                   // eye sockets
           + 3 * pairBump(x, y, kEyeX, kEyeY, 9, 5)                    // the eyeballs
           + 3 * pairBump(x, y, 28, 27, 18, 5)                         // brow ridges
           + 4 * bump(x, y, 0, kMouthY + 2, 22, 9)                     // lips
           + 3 * bump(x, y, 0, -82, 14, 10)                            // chin
           + cheeks * 6 * pairBump(x, y, 36, -20, 16, 14);
}

float dome(float x, float y) {
    const float u = x / kHalfWidth, v = y / kHalfHeight;
    return kDome * std::sqrt(std::max(0.0f, 1 - u * u - v * v));
}

// Where a point of the rest face goes with an expression.
Vec3 expressed(float x, float y, const Expression& e) {
    const float side = x < 0 ? -1.0f : 1.0f;
    float nx = x, ny = y;
    const float across = std::max(0.0f, 1 - (x / 34) * (x / 34));
    ny = squeeze(ny, kMouthY, e.mouthOpen,
                 across * across * bump(0, y, 0, kMouthY, 1, 16)); // the mouth shuts
    const float corner = pairBump(x, y, kMouthHalfWidth, kMouthY + 3, 14, 12);
    nx += side * e.cornerOut * corner;
    ny += e.cornerUp * corner;
    ny += e.cheeks * 5 * pairBump(x, y, 36, -20, 18, 16);
    ny = squeeze(ny, kEyeY - 2, e.eyesOpen, pairBump(x, y, kEyeX, kEyeY, 16, 10));
    ny +=
        e.browsInnerUp * pairBump(x, y, 16, 28, 10, 8) + e.browsUp * pairBump(x, y, 30, 28, 20, 9);
    return {nx, ny, -(dome(nx, ny) + relief(x, y, e.cheeks))};
}

// The rest face: a grid over the square mapped onto the oval (rows and columns bend with the
// rim), every vertex at its undisplaced place, the picture laid on from the front.
u3d::U3dObject restFace() {
    auto place = [](int i, int j) {
        const float s = 2.0f * float(i) / kGridCells - 1, t = 2.0f * float(j) / kGridCells - 1;
        return Vec3{kHalfWidth * s * std::sqrt(1 - t * t / 2),
                    kHalfHeight * t * std::sqrt(1 - s * s / 2), 0};
    };
    MeshBuilder mesh;
    for (int j = 0; j < kGridCells; ++j)
        for (int i = 0; i < kGridCells; ++i) {
            Vec3 p[4] = {place(i, j + 1), place(i + 1, j + 1), place(i + 1, j), place(i, j)};
            float uv[4][2];
            for (int k = 0; k < 4; ++k) {
                uv[k][0] = (p[k][0] / kHalfWidth + 1) / 2;
                uv[k][1] = (1 - p[k][1] / kHalfHeight) / 2;
            }
            mesh.quad(p, uv, {0, 0, -1});
        }
    u3d::U3dObject face;
    mesh.moveInto(face);
    return face;
}

u3d::U3dObject shaped(const u3d::U3dObject& rest, const Expression& e) {
    u3d::U3dObject o = rest;
    for (size_t v = 0; v < o.vertices.size(); ++v)
        o.vertices[v] = expressed(rest.vertices[v][0], rest.vertices[v][1], e);
    return o;
}

// The backdrop behind the head, filling the view: a plain surface in cells, so the lamp's light
// falls off across it (no picture: it fills the whole screen every frame).
void backdrop(u3d::U3dFile& file) {
    constexpr int kColumns = 8, kRows = 6;
    constexpr float kHalfWide = 420, kHalfHigh = 330, kDepth = 260;
    MeshBuilder mesh;
    auto place = [&](int i, int j) {
        return Vec3{-kHalfWide + 2 * kHalfWide * float(i) / kColumns,
                    kHalfHigh - 2 * kHalfHigh * float(j) / kRows, kDepth};
    };
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            const Vec3 p[4] = {place(i, j), place(i + 1, j), place(i + 1, j + 1), place(i, j + 1)};
            mesh.quad(p, uv, {0, 0, -1});
        }
    addStillObject(file, mesh, "Fond", "Fond", {0, 0, 0});
}

// Final draws its balls over the face into the face's depth buffer (nothing clears it between
// them), and a depth is a distance from the camera: the face's world, built at the sizes above,
// is made this many times larger, camera and lamp with it. The picture stays the same, but the
// face lies deeper than anything Final shows (its balls stand at most about 1,500 units from
// its camera, with a wider lens that counts depths larger still): the balls pass in front of
// the face, as Final over Smile should.
constexpr float kWorldScale = 12;

void scale(std::array<float, 3>& p, float k) {
    for (float& c : p)
        c *= k;
}
void scale(std::vector<u3d::Key3>& keys, float k) {
    for (u3d::Key3& key : keys)
        scale(key.value, k);
}

// Every position and distance of the file times `k` (directions and angles stay).
void enlarge(u3d::U3dFile& file, float k) {
    for (u3d::U3dCamera& c : file.cameras) {
        scale(c.eye, k);
        scale(c.target, k);
        scale(c.eyeKeys, k);
        scale(c.targetKeys, k);
    }
    for (u3d::U3dObject& o : file.objects) {
        for (std::array<float, 3>& v : o.vertices)
            scale(v, k);
        for (int i = 9; i < 12; ++i) // the translation
            o.matrix[size_t(i)] *= k;
        scale(o.positionKeys, k);
    }
    for (u3d::U3dLight& l : file.lights) {
        scale(l.position, k);
        scale(l.target, k);
        scale(l.positionKeys, k);
        scale(l.targetKeys, k);
        l.innerRange *= k;
        l.outerRange *= k;
    }
}

Bytes morphFile() {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    file.ambient = {0.32f, 0.27f, 0.26f};
    u3d::U3dCamera& cam = file.cameras.emplace_back();
    cam.name = "Camera01";
    cam.fov = 52;
    cam.eye = {0, 4, -330};
    cam.target = {0, 0, 0};
    cam.eyeKeys = {key3({6, 8, -335}, 0), key3({0, 2, -300}, 75), key3({-4, 0, -275}, 150)};

    backdrop(file);
    const u3d::U3dObject rest = restFace();
    for (const Shape& s : kShapes) { // targets first: the morph keys name objects already read
        u3d::U3dObject& target = file.objects.emplace_back(shaped(rest, s.expression));
        target.name = s.name;
        target.materials = {"Visage"};
        // out of sight behind the camera, and without a track: never updated (the morph reads
        // the shapes in object space)
        target.positionKeys = {key3({0, 0, -5000}, 0)};
        target.rotationKeys = {u3d::Key4{}};
    }
    u3d::U3dObject& face = file.objects.emplace_back(shaped(rest, kShapes[0].expression));
    face.name = "Visage";
    face.materials = {"Visage"};
    face.positionKeys = {key3({0, 0, 0}, 0)};
    // the head hangs a little to the left, then turns up and to the right as it laughs
    face.rotationKeys = {rotationKey({0.5f, -0.866f, 0}, 0.2f, 0), rotationKey({0, 1, 0}, 0, 75),
                         rotationKey({-0.3f, 0.954f, 0}, 0.17f, 150)};
    for (const FaceKey& k : kFaceKeys) {
        u3d::MorphKey& m = face.morphKeys.emplace_back();
        m.target = kShapes[k.shape].name;
        m.at.frame = k.frame;
    }

    u3d::U3dLight& light = file.lights.emplace_back();
    light.name = "Lampe";
    light.position = {-180, 220, -320};
    light.colour = {1.0f, 0.9f, 0.8f};
    light.multiplier = 0.85f;
    light.target = {0, 0, 0};
    enlarge(file, kWorldScale);
    return u3d::writeU3d(file);
}

std::string smileMaterials() {
    u3d::TxmWriter txm;
    txm.comment("smile.txm: the face's picture and the plain backdrop, both lit")
        .open(kDir + "visage.jpg")
        .material("Visage")
        .tex1(kDir + "visage.jpg")
        .shading("Gouraud")
        .material("Fond")
        .colour(64, 38, 52)
        .shading("Gouraud")
        .end();
    return txm.text();
}

// --- the face's picture -----------------------------------------------------------------
// Painted in face units: the picture spans the oval's bounding box, x right, y up.
Point2 at(float x, float y) {
    return {kPicture / 2 * (1 + x / kHalfWidth), kPicture / 2 * (1 - y / kHalfHeight)};
}
// An ellipse `rx` by `ry` face units around (x, y).
Contour oval(float x, float y, float rx, float ry, int steps = 64) {
    const Point2 c = at(x, y);
    return ellipse(c[0], c[1], rx * kPicture / 2 / kHalfWidth, ry * kPicture / 2 / kHalfHeight,
                   steps);
}
// A path through face-unit points.
Contour path(std::initializer_list<Point2> points) {
    Contour c;
    for (const Point2& p : points)
        c.push_back(at(p[0], p[1]));
    return c;
}
// A curve y = top(x) from x0 to x1.
template <typename F> Contour curve(float x0, float x1, int steps, F top) {
    Contour c;
    for (int i = 0; i <= steps; ++i) {
        const float x = x0 + (x1 - x0) * float(i) / float(steps);
        c.push_back(at(x, top(x)));
    }
    return c;
}
float unitPixel() { return kPicture / 2 / kHalfWidth; } // pixels per face unit across

Mask shapeMask(const Contour& c, int blurRadius = 0) {
    Mask m(kPicture, kPicture);
    fillPolygon(m, c);
    return blurRadius ? blur(m, blurRadius) : m;
}

void paintEye(Picture& pic, float side) {
    const float x = side * kEyeX, y = kEyeY;
    // the almond between two arcs, the white with the iris inside it
    Contour almond = curve(x - 14, x + 14, 24, [&](float px) {
        const float t = (px - x) / 14;
        return y + 6.5f * (1 - t * t) + side * 0.8f * t;
    });
    const Contour lower = curve(x + 14, x - 14, 24, [&](float px) {
        const float t = (px - x) / 14;
        return y - 5.0f * (1 - t * t);
    });
    const Contour upperLid(almond);
    almond.insert(almond.end(), lower.begin() + 1, lower.end() - 1);
    Picture eye(kPicture, kPicture, {0.95f, 0.93f, 0.9f});
    paintMask(eye, shapeMask(oval(x, y, 6.5f, 6.5f)), 0, 0, {0.22f, 0.45f, 0.42f});
    paintMask(eye, shapeMask(oval(x, y, 4.5f, 4.5f), 1), 0, 0, {0.35f, 0.55f, 0.35f});
    paintMask(eye, shapeMask(oval(x, y, 2.6f, 2.6f)), 0, 0, {0.02f, 0.02f, 0.03f});
    paintMask(eye, shapeMask(oval(x - 1.8f, y + 2, 1.2f, 1.2f)), 0, 0, {1, 1, 1});
    const Mask opening = shapeMask(almond);
    for (size_t i = 0; i < pic.pixels.size(); ++i)
        pic.pixels[i] = mix(pic.pixels[i], eye.pixels[i], opening.values[i]);
    Mask lid(kPicture, kPicture), lashes(kPicture, kPicture), crease(kPicture, kPicture);
    strokePath(lid, upperLid, 2.2f * unitPixel(), false);
    strokePath(lid, lower, 0.8f * unitPixel(), false, 0.5f);
    for (size_t i = 2; i + 2 < upperLid.size(); i += 3) {
        const Point2& p = upperLid[i];
        const float out = (p[0] - at(x, y)[0]) / (14 * unitPixel());
        strokeSegment(lashes, p, {p[0] + out * 10, p[1] - 8}, 1.6f);
    }
    strokePath(crease,
               curve(x - 13, x + 13, 20,
                     [&](float px) {
                         const float t = (px - x) / 13;
                         return y + 10.5f * (1 - t * t) + 1;
                     }),
               1.2f * unitPixel(), false);
    paintMask(pic, blur(crease, 3), 0, 0, {0.6f, 0.38f, 0.32f});
    paintMask(pic, lid, 0, 0, {0.25f, 0.13f, 0.1f});
    paintMask(pic, lashes, 0, 0, {0.08f, 0.05f, 0.04f});
    // the brow
    Mask brow(kPicture, kPicture);
    strokePath(brow,
               curve(side * 15, side * 46, 16,
                     [&](float px) {
                         const float t = (std::fabs(px) - 15) / 31;
                         return 27 + 4.5f * std::sin(t * kPi * 0.8f) - 1.5f * t;
                     }),
               3.2f * unitPixel(), false);
    paintMask(pic, blur(brow, 2), 0, 0, {0.22f, 0.12f, 0.07f});
}

// The mouth wide open in laughter: lips round a dark inside with the upper teeth showing.
void paintMouth(Picture& pic) {
    const float w = kMouthHalfWidth, y = kMouthY;
    auto top = [&](float x) {
        const float t = x / w;
        return y + 6 + 1.2f * std::fabs(std::sin(t * kPi)) - 2.5f * t * t;
    };
    auto bottom = [&](float x) {
        const float t = x / w;
        return y + 6 - 2.5f * t * t - 12 * (1 - t * t);
    };
    Contour opening = curve(-w, w, 40, top);
    const Contour lower = curve(w, -w, 40, bottom);
    opening.insert(opening.end(), lower.begin() + 1, lower.end() - 1);
    Contour lips = curve(-w - 3, w + 3, 40, [&](float x) { return top(x * w / (w + 3)) + 4; });
    const Contour lipsBelow =
        curve(w + 3, -w - 3, 40, [&](float x) { return bottom(x * w / (w + 3)) - 5; });
    lips.insert(lips.end(), lipsBelow.begin() + 1, lipsBelow.end() - 1);
    paintMask(pic, shapeMask(lips, 2), 0, 0, {0.72f, 0.3f, 0.3f});
    Picture inside(kPicture, kPicture, {0.22f, 0.04f, 0.05f});
    paintMask(inside, shapeMask(oval(0, y - 6, 12, 4), 3), 0, 0, {0.6f, 0.22f, 0.25f}); // tongue
    Contour teeth = curve(-w, w, 30, top);
    const Contour teethEdge =
        curve(w, -w, 30, [&](float x) { return top(x) - 4.5f * (1 - 0.6f * (x / w) * (x / w)); });
    teeth.insert(teeth.end(), teethEdge.begin() + 1, teethEdge.end() - 1);
    paintMask(inside, shapeMask(teeth), 0, 0, {0.95f, 0.93f, 0.86f});
    const Mask inner = shapeMask(opening);
    for (size_t i = 0; i < pic.pixels.size(); ++i)
        pic.pixels[i] = mix(pic.pixels[i], inside.pixels[i], inner.values[i]);
    Mask line(kPicture, kPicture);
    strokePath(line, opening, 0.6f * unitPixel(), true, 0.6f);
    paintMask(pic, line, 0, 0, {0.3f, 0.08f, 0.08f});
}

// Hair over the top and down the sides, swept to the left, in strands.
float hairline(float x) {
    const float t = x / kHalfWidth;
    const float side = std::max(0.0f, std::fabs(t) - 0.8f) * 5; // 0 … 1 down the sides
    return 58 - 14 * t * t + 9 * t - 70 * side * side;
}

void paintHair(Picture& pic) {
    Contour hair = curve(-90, 90, 60, hairline);
    hair.push_back(at(90, 110));
    hair.push_back(at(-90, 110));
    const Mask region = shapeMask(hair, 3);
    paintMask(pic, region, 0, 0, {0.17f, 0.09f, 0.05f});
    Mask strands(kPicture, kPicture);
    Rng rng(1301);
    for (int i = 0; i < 160; ++i) {
        // from the crown on the right, sweeping down and left to the hairline
        const float x = rng.range(-80, 95), end = x - rng.range(10, 30);
        strokePath(strands,
                   path({{x, 105},
                         {(x + end) / 2 + 4, (105 + hairline(end)) / 2 + 6},
                         {end, hairline(end) + 2}}),
                   rng.range(0.6f, 1.6f), false, rng.range(0.2f, 0.6f));
    }
    for (size_t i = 0; i < strands.values.size(); ++i)
        strands.values[i] *= region.values[i];
    addMask(pic, strands, 0, 0, {0.16f, 0.11f, 0.06f});
}

Picture facePicture() {
    Picture pic(kPicture, kPicture);
    fillVerticalGradient(pic, {0.9f, 0.7f, 0.58f}, {0.8f, 0.57f, 0.47f});
    // cheeks, the nose's sides and nostrils, the chin's shadow
    for (float side : {-1.0f, 1.0f}) {
        paintMask(pic, shapeMask(oval(side * 40, -24, 14, 11), 10), 0, 0, {0.93f, 0.52f, 0.48f});
        Mask nose(kPicture, kPicture);
        strokePath(nose, path({{side * 5, 4}, {side * 7, -10}, {side * 9, -20}}), 2 * unitPixel(),
                   false);
        paintMask(pic, blur(nose, 5), 0, 0, {0.66f, 0.44f, 0.37f});
        paintMask(pic, shapeMask(oval(side * 5.5f, -23.5f, 3, 1.6f), 2), 0, 0,
                  {0.35f, 0.18f, 0.15f});
    }
    paintMask(pic, shapeMask(oval(0, -17, 4, 3), 6), 0, 0, {0.97f, 0.8f, 0.7f}); // nose tip
    paintMask(pic, shapeMask(oval(0, -72, 16, 4), 8), 0, 0, {0.7f, 0.48f, 0.4f});
    paintEye(pic, -1);
    paintEye(pic, 1);
    paintMouth(pic);
    paintHair(pic);
    return pic;
}

} // namespace

void addSmile(MediaSet& set) {
    set.add(kDir + "morph.u3d", morphFile());
    set.addText(kDir + "smile.txm", smileMaterials());
    set.add(kDir + "visage.jpg", encodeTextureJpeg(facePicture()));
}

} // namespace mediagen
