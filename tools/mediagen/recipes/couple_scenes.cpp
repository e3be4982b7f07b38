#include "tools/mediagen/recipes/couple_scenes.h"

#include "tools/mediagen/kit/limbs.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/rng.h"
#include "tools/mediagen/recipes/couple_figures.h"

#include <cmath>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\Couple\\";
constexpr float kDegree = 0.017453293f;
constexpr uint32_t kLoopFrames = 3000; // beyond the frames either view plays
constexpr int kCameraKeys = 11;
constexpr float kCameraFrames = 600; // every camera keeps moving for 20 s of its view

// A camera circling `target` while it closes in or backs away: angle (degrees, in the xz
// plane from +x; 90 looks from +z), distance and height each run linearly from their first
// value to their second over the camera's frames.
struct Orbit {
    const char* name;
    Vec3 target;
    float angle[2], distance[2], height[2];
    float fov;
};

u3d::U3dCamera orbitCamera(const Orbit& o) {
    u3d::U3dCamera cam;
    cam.name = o.name;
    cam.fov = o.fov;
    cam.target = o.target;
    for (int i = 0; i < kCameraKeys; ++i) {
        const float f = float(i) / (kCameraKeys - 1);
        const float a = (o.angle[0] + (o.angle[1] - o.angle[0]) * f) * kDegree;
        const float r = o.distance[0] + (o.distance[1] - o.distance[0]) * f;
        const float h = o.height[0] + (o.height[1] - o.height[0]) * f;
        u3d::Key3 key;
        key.value = {o.target[0] + r * std::cos(a), h, o.target[2] + r * std::sin(a)};
        key.at.frame = f * kCameraFrames;
        if (i == 0) cam.eye = key.value;
        cam.eyeKeys.push_back(key);
    }
    return cam;
}

// The ground: a fine grid (drizzle rises from each of its vertices) in the middle of eight
// large squares reaching far into the dark, the picture repeating every `tile` units.
void ground(MeshBuilder& mesh, float y, float inner, int cells, float outer, float tile) {
    grid(mesh, {0, y, 0}, inner, cells, 2 * inner / tile);
    const float edges[4] = {-outer, -inner, inner, outer};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1) continue;
            const float x0 = edges[i], x1 = edges[i + 1], z0 = edges[j], z1 = edges[j + 1];
            const Vec3 p[4] = {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
            const float uv[4][2] = {{x0 / tile, z0 / tile},
                                    {x1 / tile, z0 / tile},
                                    {x1 / tile, z1 / tile},
                                    {x0 / tile, z1 / tile}};
            mesh.quad(p, uv, {0, 1, 0});
        }
}

u3d::U3dObject staticObject(const std::string& name, MeshBuilder& mesh,
                            std::vector<std::string> materials) {
    u3d::U3dObject object;
    object.name = name;
    mesh.moveInto(object);
    object.materials = std::move(materials);
    object.positionKeys = {u3d::Key3{}};
    object.rotationKeys = {u3d::Key4{}};
    return object;
}

u3d::U3dLight light(const char* name, const Vec3& at, const Vec3& colour, float multiplier,
                    float outerRange) {
    u3d::U3dLight l;
    l.name = name;
    l.position = at;
    l.colour = colour;
    l.multiplier = multiplier;
    l.attenuation = outerRange > 0 ? 1 : 0;
    l.innerRange = outerRange * 0.2f;
    l.outerRange = outerRange > 0 ? outerRange : 1000;
    return l;
}

// --- the main view: rain --------------------------------------------------------------------

constexpr float kStreet = -300; // the ground under the rain box
const Vec3 kLampTop{190, 125, -60};

Bytes mainScene() {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    file.ambient = {0.06f, 0.07f, 0.11f};
    const Vec3 couple{0, -170, 0};
    // Camera01 opens the scene; the cuts restart 02 to 06 once each, then reuse 03 to 06
    const Orbit orbits[] = {
        {"Camera01", couple, {100, 84}, {560, 320}, {-90, -150}, 60},
        {"Camera02", {0, -150, 0}, {150, 200}, {420, 360}, {-270, -250}, 58},
        {"Camera03", {0, -210, 0}, {40, 100}, {380, 300}, {240, 170}, 62},
        {"Camera04", {0, -70, 0}, {75, 105}, {210, 180}, {-60, -50}, 48},
        {"Camera05", {-20, -160, 40}, {310, 250}, {430, 380}, {-285, -278}, 66},
        {"Camera06", {0, -300, 0}, {0, 180}, {80, 80}, {520, 480}, 72},
    };
    // the last camera chunk is the current one at load: Camera01 goes last
    for (int i = 5; i >= 0; --i)
        file.cameras.push_back(orbitCamera(orbits[i]));

    MeshBuilder mesh;
    ground(mesh, kStreet, 600, 20, 6000, 240);
    file.objects.push_back(staticObject("Trottoir", mesh, {"Sol"}));

    mesh.setMaterial(0);
    tube(mesh, {kLampTop[0], kStreet, kLampTop[2]}, kLampTop, 5, 4, 10);
    cylinder(mesh, {kLampTop[0], kLampTop[1] + 8, kLampTop[2]}, 16, 3, 16);
    mesh.setMaterial(1);
    sphere(mesh, {kLampTop[0], kLampTop[1] - 2, kLampTop[2]}, 9, 6, 12);
    file.objects.push_back(staticObject("Reverbere", mesh, {"Fonte", "Ampoule"}));

    addCoupleFigures(file, 1.0f, {0, kStreet, 0});

    file.lights.push_back(light("Lampe", {kLampTop[0] - 5, kLampTop[1] - 15, kLampTop[2] + 5},
                                {1.0f, 0.82f, 0.55f}, 1.2f, 1400));
    file.lights.push_back(light("Lune", {-600, 800, 900}, {0.45f, 0.55f, 0.8f}, 0.55f, 0));
    file.lights.push_back(light("Contre", {-200, 300, -900}, {0.5f, 0.6f, 0.9f}, 0.5f, 0));
    return u3d::writeU3d(file);
}

// The figures' materials, the same in both views.
void figureMaterials(u3d::TxmWriter& txm) {
    struct Solid {
        const char* name;
        int r, g, b;
    };
    const Solid solids[] = {
        {"Manteau", 58, 62, 78},    {"Pantalon", 36, 38, 46},  {"Chapeau", 30, 30, 36},
        {"Chaussures", 20, 18, 20}, {"Peau", 236, 190, 160},   {"Robe", 200, 28, 40},
        {"Cheveux", 60, 34, 24},    {"Parapluie", 40, 44, 70}, {"Manche", 90, 60, 40},
    };
    for (const Solid& s : solids) {
        txm.material(s.name).colour(s.r, s.g, s.b).shading("Gouraud");
        if (std::string(s.name) == "Parapluie") txm.twoSided();
    }
}

std::string mainMaterials() {
    u3d::TxmWriter txm;
    // The street is added onto the frame, so the texts crawling behind the scene shine
    // through it like reflections on the wet stones.
    txm.comment("couple.txm: a wet street under a lamp, the couple lit by it")
        .tileTex()
        .open(kDir + "pave.jpg")
        .material("Sol")
        .tex1(kDir + "pave.jpg")
        .transp("Add")
        .shading("Gouraud")
        .material("Fonte")
        .colour(40, 42, 48)
        .shading("Gouraud")
        .material("Ampoule")
        .colour(255, 236, 190)
        .shading("Rien");
    figureMaterials(txm);
    return txm.end().text();
}

// Wet paving stones: dark blue-grey blocks, black joints, a sheen of puddles.
Picture paving() {
    constexpr int kSize = 256, kStones = 8;
    Picture pic(kSize, kSize);
    Mask grain = tileableNoise(kSize, kSize, 16, 3, 101);
    Mask puddles = tileableNoise(kSize, kSize, 4, 3, 102);
    Rng rng(103);
    float shade[kStones][kStones];
    for (auto& row : shade)
        for (float& v : row)
            v = rng.range(0.7f, 1.1f);
    const int cell = kSize / kStones;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int cx = x % cell, cy = y % cell;
            const bool joint = cx < 2 || cy < 2;
            const float stone = shade[y / cell][x / cell] * (0.75f + 0.5f * grain.at(x, y));
            const float wet = std::fmax(0.0f, puddles.at(x, y) - 0.55f) * 3.0f;
            Colour c = joint ? Colour{0.01f, 0.01f, 0.015f} : Colour{0.1f, 0.11f, 0.14f} * stone;
            pic.at(x, y) = c + Colour{0.16f, 0.18f, 0.26f} * wet;
        }
    return pic;
}

// --- the front view: petals -----------------------------------------------------------------

Bytes frontScene() {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    file.ambient = {0.2f, 0.15f, 0.22f};
    // Camera01 at the first front cut; 02 to 05 restart once each, then 03 to 05 are reused
    const Orbit orbits[] = {
        {"Camera01", {0, 380, 0}, {128, 84}, {1300, 950}, {250, 450}, 62},
        {"Camera02", {0, 520, 0}, {10, 55}, {900, 780}, {60, 130}, 66},
        {"Camera03", {0, 300, 0}, {200, 250}, {1050, 950}, {1300, 1100}, 60},
        {"Camera04", {0, 560, 0}, {70, 102}, {620, 520}, {560, 600}, 50},
        {"Camera05", {0, 420, 0}, {300, 360}, {1400, 1150}, {700, 500}, 70},
    };
    for (int i = 4; i >= 0; --i)
        file.cameras.push_back(orbitCamera(orbits[i]));

    MeshBuilder mesh;
    skyDome(mesh, {0, 0, 0}, 15000, 12, 24);
    file.objects.push_back(staticObject("Ciel", mesh, {"Ciel"}));
    grid(mesh, {0, 0, 0}, 6000, 12, 30);
    file.objects.push_back(staticObject("Pre", mesh, {"Herbe"}));

    addCoupleFigures(file, 2.2f, {0, 0, 0});

    file.lights.push_back(light("Couchant", {-4000, 2500, 3000}, {1.0f, 0.75f, 0.6f}, 1.1f, 0));
    file.lights.push_back(light("Reflet", {3000, 1500, -2000}, {0.5f, 0.45f, 0.7f}, 0.5f, 0));
    return u3d::writeU3d(file);
}

std::string frontMaterials() {
    u3d::TxmWriter txm;
    txm.comment("couple_fnt.txm: a meadow at dusk under a glowing sky")
        .open(kDir + "ciel.jpg")
        .tileTex()
        .open(kDir + "herbe.jpg")
        .material("Ciel")
        .tex1(kDir + "ciel.jpg")
        .shading("Rien")
        .material("Herbe")
        .tex1(kDir + "herbe.jpg")
        .shading("Gouraud");
    figureMaterials(txm);
    return txm.end().text();
}

// The dome's picture from its bottom pole (row 0) to its top: dark below the horizon, a warm
// glow on it, violet then deep blue above, with soft clouds; it wraps around in u.
Picture duskSky() {
    constexpr int kW = 256, kH = 128;
    Picture pic(kW, kH);
    Mask clouds = tileableNoise(kW, kH, 6, 4, 111);
    for (int y = 0; y < kH; ++y) {
        const float v = (y + 0.5f) / kH; // 0.5 is the horizon
        const float above = std::fmax(0.0f, (v - 0.5f) * 2.0f);
        Colour sky =
            v < 0.5f
                ? Colour{0.1f, 0.06f, 0.1f}
                : mix(mix({1.0f, 0.55f, 0.45f}, {0.5f, 0.3f, 0.6f}, std::fmin(1.0f, above * 3.0f)),
                      {0.08f, 0.08f, 0.25f}, std::fmin(1.0f, above * 1.6f));
        for (int x = 0; x < kW; ++x) {
            const float c = std::fmax(0.0f, clouds.at(x, y) - 0.5f) * 1.6f * (above > 0 ? 1 : 0);
            pic.at(x, y) = sky + Colour{0.9f, 0.6f, 0.7f} * (c * (1.0f - above));
        }
    }
    return pic;
}

// Dusky grass strewn with fallen petals; it tiles.
Picture meadow() {
    constexpr int kSize = 256;
    Picture pic(kSize, kSize);
    Mask blades = tileableNoise(kSize, kSize, 32, 2, 121);
    Mask patches = tileableNoise(kSize, kSize, 4, 3, 122);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pic.at(x, y) = mix({0.1f, 0.16f, 0.1f}, {0.25f, 0.35f, 0.2f},
                               0.5f * blades.at(x, y) + 0.5f * patches.at(x, y));
    Rng rng(123);
    for (int i = 0; i < 60; ++i) {
        const float cx = rng.range(0, kSize), cy = rng.range(0, kSize);
        for (int wy = -1; wy <= 1; ++wy)
            for (int wx = -1; wx <= 1; ++wx)
                addGlow(pic, cx + wx * kSize, cy + wy * kSize, rng.range(2.0f, 4.0f),
                        {0.8f, 0.45f, 0.55f}, 0.8f);
    }
    return pic;
}

} // namespace

void addCoupleScenes(MediaSet& set) {
    set.add(kDir + "Couple03.u3d", mainScene());
    set.addText(kDir + "couple.txm", mainMaterials());
    set.add(kDir + "pave.jpg", encodeTextureJpeg(paving()));
    set.add(kDir + "Cpl_fnt.u3d", frontScene());
    set.addText(kDir + "couple_fnt.txm", frontMaterials());
    set.add(kDir + "ciel.jpg", encodeTextureJpeg(duskSky()));
    set.add(kDir + "herbe.jpg", encodeTextureJpeg(meadow()));
}

} // namespace mediagen
