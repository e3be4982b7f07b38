/*
 * Simulates petals as particles and rewrites the vertices and face colours of two scene meshes
 * with the result. The constructor fixes each petal's shape, the texture coordinates and the
 * faces; update() then either respawns a petal or runs advance() and placePetal() on it, and
 * places the shadows once the petals have moved. Petal i owns a fixed block of vertices and faces,
 * so a reborn petal reuses its slot. The random values come from one shared generator, which makes
 * the order of the draws part of the result.
 */
#include "effects/petal_storm.h"

#include "data/texture.h"
#include "effects/dynamic_mesh.h"
#include "engine/material.h"
#include "engine/math3d.h"
#include "engine/random.h"
#include "engine/scene.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kSmoothFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr EffectMaterialSpec kPetalMaterial = {"Datas\\meshes\\Couple\\petal3D.jpg",
                                               kSmoothFlags | TextureFlags::Alpha,
                                               "Datas\\meshes\\Couple\\petal3D.raw",
                                               "Tex3D",
                                               kBlendAlpha,
                                               true};
constexpr EffectMaterialSpec kShadowMaterial = {"Datas\\meshes\\Couple\\shadow.jpg",
                                                kSmoothFlags,
                                                nullptr,
                                                "TexShadow3D",
                                                kBlendInverseMultiply,
                                                true};
constexpr EffectMaterialSpec kUnusedMaterial = {
    "Datas\\meshes\\Couple\\petal.jpg", kSmoothFlags, nullptr, "partMat", kBlendAlphaAdd, false};

// Room in the meshes, as the scene file format counts it.
constexpr uint32_t kPetalMeshVertices = 6000;
// The room is filled exactly: 1000 petals of 6 vertices and 2 quad faces, and 500 shadows of 4
// vertices and one face. Raising a count in the header needs more room here.
constexpr uint32_t kPetalMeshFaces = 2000;
constexpr uint32_t kShadowMeshVertices = 2000;
constexpr uint32_t kShadowMeshFaces = 500;
// Farther than any petal gets in its life, in scene units: the meshes are never culled whole.
constexpr float kStormReach = 25000.0f;

constexpr Vec3 kGravity{0.0f, -25.0f, 0.0f};
constexpr float kWindStrength = 60.0f;
const Vec3 kWind = normalise({1.0f, 0.0f, 0.5f}) * kWindStrength;

constexpr float kPetalHalfWidth = 10.0f;
constexpr float kPetalHalfLength = 20.0f;
constexpr float kFold = 5.0f;
constexpr float kShadowHalfSize = 12.5f;
constexpr float kShadowGrowthPerHeight = 0.001f;

// Texture coordinates of the 2 x 3 grid and the corners of its quads.
constexpr float kPetalUv[kPetalVertices][2] = {{0, 0},    {1, 0}, {0, 0.5f},
                                               {1, 0.5f}, {0, 1}, {1, 1}};
// The grid numbers its vertices row by row, so the second row is taken right to left to go round
// each quad's outline; 0, 1, 2, 3 would cross itself. Vertices 2 and 3 belong to both quads and
// form the fold.
constexpr uint32_t kPetalQuadCorners[kPetalQuads][kQuadCornerCount] = {{0, 1, 3, 2}, {2, 3, 5, 4}};
constexpr float kShadowUv[kShadowVertices][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
constexpr uint32_t kShadowQuadCorners[kQuadCornerCount] = {0, 1, 3, 2};
constexpr Vec3 kShadowCorners[kShadowVertices] = {{-kShadowHalfSize, 0, -kShadowHalfSize},
                                                  {kShadowHalfSize, 0, -kShadowHalfSize},
                                                  {-kShadowHalfSize, 0, kShadowHalfSize},
                                                  {kShadowHalfSize, 0, kShadowHalfSize}};

// (2r − 1, 2r − 1, 2r − 1), drawn in that order.
Vec3 randomAxis() {
    const float x = 2.0f * showRandUnit() - 1.0f;
    const float y = 2.0f * showRandUnit() - 1.0f;
    const float z = 2.0f * showRandUnit() - 1.0f;
    return {x, y, z};
}

// A rotation by `angle`, then an axis drawn after it.
Quat randomTurn(float angle) { return quaternionFromAxisAngle(randomAxis(), angle); }

// The inner radius is 50 to 70 and the outer 200 to 250, so outerSquared stays above innerSquared
// and gustStrength() does not divide by zero.
Gust makeGust() {
    Gust g;
    const float x = 300.0f * showRandUnit() - 150.0f;
    const float y = 300.0f * showRandUnit();
    const float z = 300.0f * showRandUnit() - 150.0f;
    g.centre = {x, y, z};
    const float inner = 50.0f + 20.0f * showRandUnit();
    const float outer = 200.0f + 50.0f * showRandUnit();
    g.innerSquared = inner * inner;
    g.outerSquared = outer * outer;
    g.strength = 20.0f + 10.0f * showRandUnit();
    return g;
}

// The strength a gust pushes with at squared distance `d2` from its centre (within its outer
// radius): full inside the inner radius, then rising from none on it to full at the outer one.
float gustStrength(const Gust& gust, float d2) {
    if (d2 < gust.innerSquared) return gust.strength;
    // Linear in the squared distance: with radii 50 and 200, d2 = 21250 gives 18750 / 37500 = 0.5,
    // so half the strength about 146 units out.
    return gust.strength *
           (1.0f - (gust.outerSquared - d2) / (gust.outerSquared - gust.innerSquared));
}

inline void placeVertex(Vertex& v, Vec3 p) {
    v.position = p;
    v.world = p; // the mesh's world matrix is the identity
}

} // namespace

PetalStorm::PetalStorm(Scene& scene)
    : petal(kPetalMaterial), shadow(kShadowMaterial), unused(kUnusedMaterial) {
    for (Gust& gust : gusts)
        gust = makeGust();
    const Vec3 reach{kStormReach, kStormReach, kStormReach};
    petalMesh =
        addDynamicMesh(scene, "Petals", kPetalMeshVertices, kPetalMeshFaces, reach * -1.0f, reach);
    shadowMesh = addDynamicMesh(scene, "Shadows", kShadowMeshVertices, kShadowMeshFaces,
                                reach * -1.0f, reach);

    petals.resize(kPetalCount);
    for (int i = 0; i < kPetalCount; ++i) {
        Petal& p = petals[i];
        p.mass = 1.0f + 1.5f * showRandUnit();
        // Each end of the middle row is pushed back on its own by up to 5 × mass, so at mass 2
        // both lie between -10 and 0 and the crease can slant.
        const float fold2 = kFold * p.mass * showRandUnit() - kFold * p.mass;
        const float fold3 = kFold * p.mass * showRandUnit() - kFold * p.mass;
        const float w = kPetalHalfWidth * p.mass, l = kPetalHalfLength * p.mass;
        const Vec3 shape[kPetalVertices] = {{-w, -l, 0},   {w, -l, 0}, {-w, 0, fold2},
                                            {w, 0, fold3}, {-w, l, 0}, {w, l, 0}};
        const uint32_t first = static_cast<uint32_t>(i) * kPetalVertices;
        for (int k = 0; k < kPetalVertices; ++k) {
            p.shape[k] = shape[k];
            placeVertex(petalMesh->vertices[first + k], shape[k]);
            Corner& corner = petalMesh->corners[first + k];
            corner.u1 = corner.u2 = kPetalUv[k][0];
            corner.v1 = corner.v2 = kPetalUv[k][1];
        }
        for (int q = 0; q < kPetalQuads; ++q) {
            const uint32_t face = static_cast<uint32_t>(i) * kPetalQuads + q;
            const uint32_t* c = kPetalQuadCorners[q];
            setQuad(*petalMesh, face, {first + c[0], first + c[1], first + c[2], first + c[3]},
                    petal.material);
            // Alpha 0 keeps the petal unseen until its first placePetal(): fadeOutLeft starts at
            // 0, so the first update() only respawns it.
            setQuadColour(*petalMesh, face, {1, 1, 1, 0});
        }
    }
    for (int i = 0; i < kPetalShadowCount; ++i) {
        const uint32_t first = static_cast<uint32_t>(i) * kShadowVertices;
        for (int k = 0; k < kShadowVertices; ++k) {
            placeVertex(shadowMesh->vertices[first + k], kShadowCorners[k]);
            Corner& corner = shadowMesh->corners[first + k];
            corner.u1 = corner.u2 = kShadowUv[k][0];
            corner.v1 = corner.v2 = kShadowUv[k][1];
        }
        const uint32_t* c = kShadowQuadCorners;
        setQuad(*shadowMesh, i, {first + c[0], first + c[1], first + c[2], first + c[3]},
                shadow.material);
        setQuadColour(*shadowMesh, i, {0, 0, 0, 0});
    }
}

void PetalStorm::respawn(Petal& p, int index, float t) {
    const float x = 300.0f * showRandUnit() - 150.0f;
    const float y = 30.0f * showRandUnit();
    const float z = 300.0f * showRandUnit() - 150.0f;
    p.position = {x, y, z};
    const float phase = static_cast<float>(index);
    // The y part is 1 before normalising and the others stay within ±1, so a petal starts out
    // upwards, at a speed of 70 to 130. The index as phase spreads the directions of petals born
    // in the same frame.
    p.velocity = normalise({std::sin(5.0f * t + phase), 1.0f, std::cos(4.0f * t + phase + 0.2f)}) *
                 (100.0f + 30.0f * std::cos(8.0f * t + phase));
    p.fadeInTotal = p.fadeInLeft = 0.2f + 0.5f * showRandUnit();
    p.holdLeft = 1.0f + 3.0f * showRandUnit();
    p.fadeOutTotal = p.fadeOutLeft = 0.5f * (1.0f + showRandUnit());
    p.opacity = 0.0f;
    // The angle is drawn before the axis, as the argument is evaluated before randomTurn() runs.
    // The spin below is a turn of at most 45 degrees either way.
    p.orientation = randomTurn(2.0f * kPi * showRandUnit());
    p.spin = randomTurn(kPi * showRandUnit() / 2.0f - kPi / 4.0f);
}

void PetalStorm::advance(Petal& p, float dt) {
    // Wind and gusts are divided by the mass, gravity is not: at mass 2 the wind gives 30 instead
    // of 60 while gravity stays 25, so light petals are blown about more.
    Vec3 a = kGravity + kWind * (1.0f / p.mass);
    for (const Gust& gust : gusts) {
        const Vec3 d = p.position - gust.centre;
        const float d2 = dot(d, d);
        if (d2 > gust.outerSquared) continue; // no square root for the gusts out of reach
        a = a + normalise(d) * (gustStrength(gust, d2) / p.mass);
    }
    p.acceleration = a;
    p.velocity = p.velocity + a * dt;
    p.position = p.position + p.velocity * dt;

    // One timer runs per frame, and the frame that takes it below zero ends its stage. The opacity
    // is chosen after the countdown, so with 0.01 s of fade-in left and a 0.02 s frame the petal
    // is already at full opacity.
    if (p.fadeInLeft >= 0.0f) {
        p.fadeInLeft -= dt;
    } else if (p.holdLeft >= 0.0f) {
        p.holdLeft -= dt;
    } else {
        p.fadeOutLeft -= dt;
    }
    if (p.fadeInLeft >= 0.0f) {
        p.opacity = 1.0f - p.fadeInLeft / p.fadeInTotal;
    } else if (p.holdLeft >= 0.0f) {
        p.opacity = 1.0f;
    } else {
        p.opacity = std::max(p.fadeOutLeft / p.fadeOutTotal, 0.0f);
    }
    // the spin is one frame's turn however long the frame was
    quaternionMultiply(p.orientation, p.spin);
}

void PetalStorm::placePetal(int index) {
    const Petal& p = petals[index];
    Matrix m;
    quaternionToRows(m, p.orientation);
    // Only the position is scaled by 5; the shape is already in scene units.
    m.t = p.position * kParticleToScene;
    const uint32_t first = static_cast<uint32_t>(index) * kPetalVertices;
    for (int k = 0; k < kPetalVertices; ++k)
        placeVertex(petalMesh->vertices[first + k], transformPoint(m, p.shape[k]));
    const Rgba colour{1.0f, 1.0f, 1.0f, p.opacity};
    setQuadColour(*petalMesh, static_cast<uint32_t>(index) * kPetalQuads, colour);
    setQuadColour(*petalMesh, static_cast<uint32_t>(index) * kPetalQuads + 1, colour);
}

void PetalStorm::placeShadow(int index) {
    const Petal& p = petals[index];
    Matrix m;
    quaternionToRows(m, p.orientation);
    const Vec3 at = p.position * kParticleToScene;
    // The petal's shape already contains its mass, but kShadowCorners is shared by the shadows, so
    // the mass enters through the scale: mass 1.5 at scene height 1000 gives 1.5 + 1 = 2.5.
    scaleRotation(m, p.mass + kShadowGrowthPerHeight * at.y);
    m.t = at;
    const uint32_t first = static_cast<uint32_t>(index) * kShadowVertices;
    for (int k = 0; k < kShadowVertices; ++k)
        placeVertex(shadowMesh->vertices[first + k], transformPoint(m, kShadowCorners[k]));
    // inverse multiply ignores alpha: the opacity scales the darkening itself
    setQuadColour(*shadowMesh, index, {p.opacity, p.opacity, p.opacity, p.opacity});
}

void PetalStorm::update(double clock, float seconds) {
    const float t = static_cast<float>(clock);
    for (int i = 0; i < kPetalCount; ++i) {
        Petal& p = petals[i];
        if (p.fadeOutLeft <= 0.0f) {
            // The petal is not placed this frame: its faces still have alpha 0 from its last
            // advance() or from the constructor.
            respawn(p, i, t);
            continue;
        }
        advance(p, seconds);
        placePetal(i);
    }
    // Runs after the petals so that each shadow takes this frame's position and opacity; a
    // respawned petal's shadow gets opacity 0.
    for (int i = 0; i < kPetalShadowCount; ++i)
        placeShadow(i);
}
