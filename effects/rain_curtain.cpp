#include "effects/rain_curtain.h"

#include "data/texture.h"
#include "effects/dynamic_mesh.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/scene.h"

#include <cmath>

namespace {

constexpr EffectMaterialSpec kStreakMaterial = {"Datas\\meshes\\Couple\\VentP.jpg",
                                                TextureFlags::Linear,
                                                nullptr,
                                                "partMat",
                                                kBlendAlphaAdd,
                                                true};
constexpr uint32_t kMeshVertices = 7200;
constexpr uint32_t kMeshFaces = 1800;

constexpr Vec3 kFall{0.2f, -1.0f, 0.1f};
constexpr float kHalfWidth = 2.5f;
constexpr float kTop = 200.0f;
constexpr float kFadeInBelow = 150.0f;
constexpr float kFadeOutBelow = -250.0f;
constexpr float kBottom = -300.0f;
constexpr float kFadeSpan = 50.0f;
// Where a vertex can be: the box the heads fall through, the tails above it, a long frame's
// fall below it.
constexpr Vec3 kBoxMin{-400.0f, -1000.0f, -400.0f};
constexpr Vec3 kBoxMax{400.0f, 500.0f, 400.0f};

// Corners of the two quads: tail vertices first (ribbon A −, +, ribbon B −, +), then the
// head vertices in the same order; corners 0 and 1 at the tail, 3 and 2 at the head.
constexpr uint32_t kQuadCorners[kRainDropQuads][kQuadCornerCount] = {{0, 1, 5, 4}, {2, 3, 7, 6}};
// Texture coordinates by vertex number k: u = bit 0 of k, v = 4 × bit 2 of k, so v runs
// from 0 at the tail to 4 at the head.
constexpr int kUBit = 1, kVBit = 4;
constexpr float kVAtHead = 4.0f;

// The rotation that turns the y axis onto `to` (a unit vector). The engine's rows turn the
// other way round a quaternion's axis, hence the axis to × y.
Matrix turnYOnto(Vec3 to) {
    const Vec3 y{0.0f, 1.0f, 0.0f};
    Matrix m = identityMatrix();
    quaternionToRows(m, quaternionFromAxisAngle(cross(to, y), std::acos(dot(y, to))));
    return m;
}

} // namespace

float rainFade(float y) {
    if (y > kFadeInBelow) return (kTop - y) / kFadeSpan;
    if (y >= kFadeOutBelow) return 1.0f;
    return (y - kBottom) / kFadeSpan;
}

RainCurtain::RainCurtain(Scene& scene) : streak(kStreakMaterial), direction(normalise(kFall)) {
    const Matrix turn = turnYOnto(direction);
    ribbonA = rotateVector(turn, {0.0f, 0.0f, kHalfWidth});
    ribbonB = rotateVector(turn, {kHalfWidth, 0.0f, 0.0f});
    mesh = addDynamicMesh(scene, "PluieP", kMeshVertices, kMeshFaces, kBoxMin, kBoxMax);
    for (uint32_t k = 0; k < kMeshVertices; ++k) {
        Corner& corner = mesh->corners[k];
        corner.u1 = corner.u2 = (k & kUBit) ? 1.0f : 0.0f;
        corner.v1 = corner.v2 = (k & kVBit) ? kVAtHead : 0.0f;
    }
    drops.resize(kRainDropCount);
    for (int i = 0; i < kRainDropCount; ++i) {
        const uint32_t first = static_cast<uint32_t>(i) * kRainDropVertices;
        for (int q = 0; q < kRainDropQuads; ++q) {
            const uint32_t* c = kQuadCorners[q];
            setQuad(*mesh, static_cast<uint32_t>(i) * kRainDropQuads + q,
                    {first + c[0], first + c[1], first + c[2], first + c[3]}, streak.material);
        }
        spawn(i);
        place(i);
    }
}

void RainCurtain::spawn(int index) {
    RainDrop& d = drops[index];
    d.speed = 350.0f + 295.0f * showRandUnit();
    d.brightness = 0.5f * (1.0f + showRandUnit());
    d.length = 55.0f + 135.0f * showRandUnit();
    const float x = 250.0f - 500.0f * showRandUnit();
    const float y = 200.0f - 25.0f * showRandUnit();
    const float z = 250.0f - 500.0f * showRandUnit();
    d.head = {x, y, z};
}

void RainCurtain::place(int index) {
    const RainDrop& d = drops[index];
    const Vec3 tail = d.head - direction * d.length;
    const Vec3 ends[2] = {tail, d.head};
    Vertex* v = &mesh->vertices[static_cast<size_t>(index) * kRainDropVertices];
    for (const Vec3 end : ends) {
        const Vec3 around[4] = {end - ribbonA, end + ribbonA, end - ribbonB, end + ribbonB};
        for (const Vec3 p : around) {
            v->position = p;
            v->world = p; // the mesh's world matrix is the identity
            ++v;
        }
    }
    const float opacity = d.brightness * rainFade(d.head.y);
    const Rgba colour{1.0f, 1.0f, 1.0f, opacity};
    setQuadColour(*mesh, static_cast<uint32_t>(index) * kRainDropQuads, colour);
    setQuadColour(*mesh, static_cast<uint32_t>(index) * kRainDropQuads + 1, colour);
}

void RainCurtain::update(float seconds) {
    for (int i = 0; i < kRainDropCount; ++i) {
        RainDrop& d = drops[i];
        d.head = d.head + direction * (d.speed * seconds);
        if (d.head.y < kBottom) spawn(i);
        place(i);
    }
}
