#include "engine/math3d.h"
#include "tools/mediagen/recipes/recipes.h"

#include "data/media_names.h"
#include "tools/mediagen/kit/edge_walk.h"
#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/keys.h"
#include "tools/mediagen/kit/mesh.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/rng.h"
#include "tools/mediagen/kit/shapes.h"
#include "tools/mediagen/kit/text_mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\Final\\";
constexpr uint32_t kLoopFrames = 100000; // the title plays 990 frames, the balls 198

// --- the title ----------------------------------------------------------------------------
// "ZUMARO" in solid letters, one object (its 35 sparks spread over the whole word), lying
// in the plane z = 0 and facing a camera on the +z side. The camera looks straight down −z at
// a point below and beside the title, so the word stands in the upper left of the picture,
// clear of the end scroll's column on the right and of the web address below. The letters are
// welded, their outline edges flagged, and their vertices numbered along those outlines.
const std::string kTitle = "ZUMARO";
constexpr float kTitleWidth = 330;
constexpr float kTitleDepth = 14;
const Vec3 kTitleTarget{-140, -95, 0};
constexpr float kTitleDistance = 600;

Bytes titleFile() {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    file.ambient = {0.45f, 0.45f, 0.5f};
    u3d::U3dCamera& cam = file.cameras.emplace_back();
    cam.name = "Camera01";
    cam.fov = 60;
    cam.target = kTitleTarget;
    cam.eye = {kTitleTarget[0], kTitleTarget[1], kTitleDistance};
    // a slow sway, so the letters' sides catch the eye
    const float sway[][3] = {{30, 18, 0}, {-10, 6, 330}, {-30, -10, 660}, {5, 0, 990}};
    for (const auto& s : sway)
        cam.eyeKeys.push_back(
            key3({kTitleTarget[0] + s[0], kTitleTarget[1] + s[1], kTitleDistance}, s[2]));

    const Font font("DejaVuSans-Bold.ttf");
    float left = 1e30f, right = -1e30f;
    for (const Contour& c : textOutlines(font, kTitle, 1))
        for (const Point2& p : c) {
            left = std::min(left, p[0]);
            right = std::max(right, p[0]);
        }
    MeshBuilder mesh;
    extrudeText(mesh, font, kTitle, kTitleWidth / (right - left), kTitleDepth, {0, 0, 0});
    orderVerticesAlongEdges(addStillObject(file, mesh, "Titre", "Titre", {0, 0, 0}));

    u3d::U3dLight& light = file.lights.emplace_back();
    light.name = "Lampe";
    light.position = {-300, 250, 700};
    light.colour = {0.8f, 0.85f, 1.0f};
    light.multiplier = 0.8f;
    light.target = {0, 0, 0};
    return u3d::writeU3d(file);
}

// One material, so it is the head of the list whose alpha the scene fades: alpha-blended.
std::string titleMaterials() {
    u3d::TxmWriter txm;
    txm.comment("titre.txm: the title's one material, alpha-blended (its alpha is the title's")
        .comment("opacity), a chrome-blue picture over each letter")
        .open(kDir + "titre.jpg")
        .material("Titre")
        .tex1(kDir + "titre.jpg")
        .transp("Alpha")
        .shading("Gouraud")
        .end();
    return txm.text();
}

// Chrome: pale sky above a dark blue horizon, light again below, with fine streaks.
Picture chrome() {
    Picture pic(256, 256);
    const Colour stops[] = {{0.9f, 0.95f, 1.0f},
                            {0.45f, 0.6f, 0.95f},
                            {0.08f, 0.16f, 0.5f},
                            {0.3f, 0.45f, 0.85f},
                            {0.75f, 0.85f, 1.0f}};
    const float at[] = {0, 0.46f, 0.52f, 0.75f, 1};
    Rng rng(1401);
    std::vector<float> streak(256);
    for (float& s : streak)
        s = rng.range(0.93f, 1.05f);
    for (int y = 0; y < 256; ++y) {
        const float v = (y + 0.5f) / 256;
        int k = 0;
        while (k < 3 && v > at[k + 1])
            ++k;
        const Colour c = mix(stops[k], stops[k + 1], (v - at[k]) / (at[k + 1] - at[k]));
        for (int x = 0; x < 256; ++x)
            pic.at(x, y) = c * streak[size_t(y)];
    }
    return pic;
}

// --- the balls ----------------------------------------------------------------------------
// Seven dark balls around the origin, slowly spinning, seen from about 1,000 units by a camera
// that turns slowly round them. The light point the scene places 1,500 units in front of the
// camera lies behind them, so the shafts pulled from their edges stream towards the viewer.
// Every other meridian edge is flagged, each once, so every ball throws a fan of six blades
// of light, not a tangle. Over Smile the balls lie nearer than Smile's face (the Smile recipe
// builds its world large for it): they float over the face until the cut to Final.
struct Ball {
    Vec3 at;
    float radius;
    float spin; // radians per 66 frames
};
const Ball kBalls[] = {
    {{-300, 120, 120}, 80, 0.9f},  {{190, -40, -120}, 100, -0.7f}, {{420, 230, 250}, 62, 1.2f},
    {{-60, -260, 30}, 56, -1.1f},  {{-480, -160, -60}, 70, 0.8f},  {{60, 280, -200}, 50, 1.3f},
    {{320, -320, 280}, 75, -0.9f},
};
constexpr int kBallRings = 8, kBallSegments = 12;

// Keeps the flag of every other meridian edge (both ends at one angle round the ball's axis,
// the angle of an even segment) on the first face that has it, and clears every other flag.
void keepMeridianEdges(u3d::U3dObject& ball) {
    constexpr float kSegmentAngle = kTwoPi / kBallSegments;
    std::map<std::pair<uint16_t, uint16_t>, bool> seen;
    for (u3d::U3dFace& face : ball.faces) {
        uint8_t kept = 0;
        for (int i = 0; i < 3; ++i) {
            if (!((face.edgeFlags >> i) & 1u)) continue;
            const uint16_t a = ball.corners[face.corners[size_t(i)]].vertex;
            const uint16_t b = ball.corners[face.corners[size_t((i + 1) % 3)]].vertex;
            const auto& p = ball.vertices[a];
            const auto& q = ball.vertices[b];
            const float across = p[0] * q[2] - p[2] * q[0], along = p[0] * q[0] + p[2] * q[2];
            if (std::fabs(across) >= 1e-3f || along < 0) continue; // not along a meridian
            const auto& off = std::fabs(p[0]) + std::fabs(p[2]) > 1e-3f ? p : q; // not a pole
            const long segment = std::lround(std::atan2(off[2], off[0]) / kSegmentAngle);
            if (segment % 2 == 0 && seen.emplace(std::minmax(a, b), true).second)
                kept |= uint8_t(1 << i);
        }
        face.edgeFlags = kept;
    }
}

Bytes ballsFile() {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    u3d::U3dCamera& cam = file.cameras.emplace_back();
    cam.name = "Camera01";
    cam.fov = 60;
    // a slow turn of 40 degrees round the balls, looking at a point that wanders among them
    struct Orbit {
        float frame, angle, height, distance;
    };
    const Orbit orbit[] = {{0, -0.38f, 160, 1050},
                           {66, -0.12f, 90, 1000},
                           {132, 0.14f, 20, 980},
                           {198, 0.36f, -60, 950}};
    for (const Orbit& o : orbit)
        cam.eyeKeys.push_back(key3(
            {o.distance * std::sin(o.angle), o.height, -o.distance * std::cos(o.angle)}, o.frame));
    cam.eye = cam.eyeKeys.front().value;
    cam.targetKeys = {key3({-30, 20, 0}, 0), key3({60, 30, 0}, 100), key3({-40, -20, 0}, 198)};
    cam.target = cam.targetKeys.front().value;

    for (size_t i = 0; i < std::size(kBalls); ++i) {
        const Ball& b = kBalls[i];
        MeshBuilder mesh;
        sphere(mesh, {0, 0, 0}, b.radius, kBallRings, kBallSegments);
        u3d::U3dObject& o = file.objects.emplace_back();
        o.name = "Boule" + std::to_string(i + 1);
        mesh.moveInto(o);
        keepMeridianEdges(o);
        o.materials = {"Boule"};
        o.positionKeys = {key3(b.at, 0), key3({b.at[0], b.at[1] + 25, b.at[2]}, 99),
                          key3(b.at, 198)};
        const Vec3 axis{0.2f, 0.97f, 0.14f};
        for (int k = 0; k < 4; ++k)
            o.rotationKeys.push_back(rotationKey(axis, b.spin * float(k), 66.0f * float(k)));
    }
    return u3d::writeU3d(file);
}

std::string ballsMaterials() {
    u3d::TxmWriter txm;
    txm.comment("boules.txm: the balls are drawn unlit (the scene clears their options), so")
        .comment("their picture carries the light from above")
        .open(kDir + "boule.jpg")
        .material("Boule")
        .tex1(kDir + "boule.jpg")
        .shading("Rien")
        .end();
    return txm.text();
}

// Round a ball (u) from its top (v = 0): steel lit from above, dark below, with panel seams
// and a row of small lights along the equator.
Picture ballSkin() {
    Picture pic(256, 128);
    fillVerticalGradient(pic, {0.3f, 0.32f, 0.4f}, {0.02f, 0.02f, 0.03f});
    Mask seams(256, 128);
    for (int k = 1; k < 8; ++k)
        strokeSegment(seams, {0, 16.0f * k}, {256, 16.0f * k}, 1.2f, 0.8f);
    for (int k = 0; k < 12; ++k)
        strokeSegment(seams, {256.0f * k / 12 + 10, 0}, {256.0f * k / 12 + 10, 128}, 1.0f, 0.6f);
    paintMask(pic, seams, 0, 0, {0.02f, 0.02f, 0.03f});
    for (int k = 0; k < 16; ++k)
        addGlow(pic, 16.0f * k + 8, 64, 5, {0.9f, 0.7f, 0.35f}, 2.0f);
    return pic;
}

// The shafts' gradient: bright at the ball's edge (v = 0), gone at the far end (v = 0.95),
// brightest along the middle of each blade. Tiles in u.
Picture shaftGradient() {
    Picture pic(64, 128);
    for (int y = 0; y < 128; ++y) {
        const float v = (y + 0.5f) / 128;
        const float along = std::pow(std::max(0.0f, 1 - v / 0.95f), 1.6f);
        for (int x = 0; x < 64; ++x) {
            const float u = (x + 0.5f) / 64;
            const float across = 0.65f + 0.35f * 0.5f * (1 - std::cos(kTwoPi * u));
            pic.at(x, y) = Colour{1.0f, 0.86f, 0.62f} * (along * across);
        }
    }
    return pic;
}

// --- the end overlays ---------------------------------------------------------------------
// The group's web address, as Lettres shows it. `example` is a name reserved for examples: it
// reaches no one.
const char* const kAddress = "www.brelune.example.org";
constexpr int kAddressWidth = 256, kAddressHeight = 64;
constexpr int kAddressTextWidth = 216; // it ends short of the end scroll's column

// The address in the picture's left part.
Mask addressText() {
    const Mask fitted =
        fitText(Font("DejaVuSans-Bold.ttf"), kAddress, kAddressTextWidth, kAddressHeight, 6);
    Mask text(kAddressWidth, kAddressHeight);
    for (int y = 0; y < kAddressHeight; ++y)
        for (int x = 0; x < kAddressTextWidth; ++x)
            text.at(x, y) = fitted.at(x, y);
    return text;
}

// The address's alpha: the letters and a soft dark halo round them.
Mask addressMask(const Mask& text) {
    Mask halo = blur(text, 3);
    for (size_t i = 0; i < halo.values.size(); ++i)
        halo.values[i] = std::max(text.values[i], std::min(1.0f, halo.values[i] * 2.5f) * 0.7f);
    return halo;
}

Picture addressPicture(const Mask& text) {
    Picture pic(kAddressWidth, kAddressHeight);
    paintMask(pic, text, 0, 0, {0.8f, 0.88f, 1.0f});
    return pic;
}

// Its flash: the letters burning white in a wide glow, on black (it is added).
Picture addressFlash(const Mask& text) {
    Picture pic(kAddressWidth, kAddressHeight);
    addMask(pic, blur(text, 6), 0, 0, {0.9f, 0.95f, 1.0f});
    addMask(pic, blur(text, 2), 0, 0, {0.7f, 0.8f, 1.0f});
    addMask(pic, text, 0, 0, {1, 1, 1});
    return pic;
}

// The end scroll: the program's credits and thanks, light on black (it is added).
struct ScrollLine {
    const char* text;
    int font; // index into the scroll's fonts
    int size;
    Colour ink;
    int gapBefore;
};

std::string shownName(const char* baseName) {
    std::string name = baseName;
    name[0] = char(name[0] - 'a' + 'A');
    return name;
}

Picture endScroll() {
    const Font fonts[] = {Font("DejaVuSans-Bold.ttf"), Font("DejaVuSans.ttf"),
                          Font("DejaVuSerif-Italic.ttf")};
    const Colour gold{1.0f, 0.85f, 0.55f}, blue{0.6f, 0.75f, 1.0f}, white{0.92f, 0.92f, 0.95f};
    auto names = [](int a, int b) {
        return shownName(kCreditMemberNames[a]) + "  " + shownName(kCreditMemberNames[b]);
    };
    const std::string code = names(0, 1), graphics2d = names(2, 4), graphics3d = names(3, 1);
    const std::string music = shownName(kCreditMemberNames[5]);
    const ScrollLine lines[] = {
        {"ZUMARO", 0, 38, gold, 8},
        {"a real-time film by Brelune", 2, 17, white, 4},
        {"code", 1, 15, blue, 26},
        {code.c_str(), 0, 19, white, 2},
        {"2D graphics", 1, 15, blue, 14},
        {graphics2d.c_str(), 0, 19, white, 2},
        {"3D graphics", 1, 15, blue, 14},
        {graphics3d.c_str(), 0, 19, white, 2},
        {"music", 1, 15, blue, 14},
        {music.c_str(), 0, 19, white, 2},
        {"thanks to the makers of", 1, 15, blue, 30},
        {"zlib   libjpeg   SDL2", 0, 17, white, 6},
        {"Mesa   FreeType   LAME", 0, 17, white, 4},
        {"the DejaVu fonts", 0, 17, white, 4},
        {"and GoogleTest", 0, 17, white, 4},
        {"thank you for watching", 2, 20, gold, 36},
    };
    Picture pic(256, 512);
    int y = 0;
    for (const ScrollLine& line : lines) {
        const Mask text = fonts[line.font].renderLine(line.text, line.size);
        y += line.gapBefore;
        addMask(pic, blur(text, 2), (256 - text.width) / 2, y, line.ink * 0.3f);
        addMask(pic, text, (256 - text.width) / 2, y, line.ink);
        y += text.height;
    }
    if (y > 500) throw std::runtime_error("the end scroll is taller than its picture");
    return pic;
}

} // namespace

void addFinal(MediaSet& set) {
    set.add(kDir + "titre.u3d", titleFile());
    set.addText(kDir + "titre.txm", titleMaterials());
    set.add(kDir + "titre.jpg", encodeTextureJpeg(chrome()));
    set.add(kDir + "boules.u3d", ballsFile());
    set.addText(kDir + "boules.txm", ballsMaterials());
    set.add(kDir + "boule.jpg", encodeTextureJpeg(ballSkin()));
    set.add(kDir + "degrad.jpg", encodeTextureJpeg(shaftGradient()));

    const Mask address = addressText();
    set.add(kDir + "url.jpg", encodeTextureJpeg(addressPicture(address)));
    set.add(kDir + "url.raw", encodeRaw(addressMask(address)));
    set.add(kDir + "urlflash.jpg", encodeTextureJpeg(addressFlash(address)));
    set.add(kDir + "finalscroll.jpg", encodeTextureJpeg(endScroll()));
}

} // namespace mediagen
