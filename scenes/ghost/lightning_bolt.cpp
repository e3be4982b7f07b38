/*
 * A bolt's ribbon mesh is built once and then reshaped for every new path. Starting a bolt picks a
 * pipe vertex, walks through the scene laying timed position keys, samples them into ring centres
 * and corner offsets, and writes the rings into the mesh. Each update shakes the rings around that
 * stored path and fades the bolt, returning false at zero intensity so that the owner can start it
 * again. A start must come before the first update, because it is what fills the path and the
 * offsets.
 */
#include "scenes/ghost/lightning_bolt.h"

#include "effects/dynamic_mesh.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "scenes/ghost/spark_pool.h"

#include <cmath>

namespace {

constexpr int kSteps = kBoltRings - 1;
constexpr uint32_t kQuads = 2 * kSteps; // two crossed quads per step
constexpr float kRibbonHalfWidth = 10.0f;
constexpr float kBound = 1600.0f; // a path that leaves this cube ends there
// Where a ribbon can reach: its last step leaves the cube by at most 110 units, then shakes.
constexpr float kReach = 2000.0f;
constexpr float kLiftFromCentre = 300.0f; // bolts leave away from (0, −300, 0)
constexpr int kLeastSparks = 15, kSparkRange = 40;
const Vec3 kRingCorners[kBoltRingVertices] = {{0, kRibbonHalfWidth, 0},
                                              {0, -kRibbonHalfWidth, 0},
                                              {-kRibbonHalfWidth, 0, 0},
                                              {kRibbonHalfWidth, 0, 0}};

bool outside(Vec3 p) {
    return p.x < -kBound || p.x > kBound || p.y < -kBound || p.y > kBound || p.z < -kBound ||
           p.z > kBound;
}

// Rows turning the ring's plane (x, y) square to `direction`.
void ringFrame(Vec3 direction, Vec3& right, Vec3& up) {
    const Vec3 forward = normalise(direction);
    // A helper parallel to the direction would give a zero cross product, so nearly vertical steps
    // use the x axis instead of y.
    const Vec3 helper = std::fabs(forward.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    right = normalise(cross(helper, forward));
    up = cross(forward, right);
}

} // namespace

LightningBolt::LightningBolt(Scene& scene, Material& material)
    : mesh(addDynamicMesh(scene, "GEclaire", kBoltRings * kBoltRingVertices, kQuads,
                          {-kReach, -kReach, -kReach}, {kReach, kReach, kReach})) {
    for (size_t i = 0; i < mesh->corners.size(); ++i) {
        Corner& corner = mesh->corners[i];
        // Within each pair of corners u goes from 0 to 1. The integer division below gives the
        // ring number, so vertex 7 is on ring 1 and gets v = 1/30.
        corner.u1 = static_cast<float>(i % 2);
        corner.v1 = static_cast<float>(i / kBoltRingVertices) / kSteps;
    }
    // quad q joins vertices 2q, 2q + 1, 2q + 5, 2q + 4: the vertical pair of two rings, then
    // the horizontal pair
    for (uint32_t q = 0; q < kQuads; ++q)
        setQuad(*mesh, q, {2 * q, 2 * q + 1, 2 * q + 5, 2 * q + 4}, &material);
}

void LightningBolt::start(Scene& scene, const SceneObject& pipe, SparkPool& sparks) {
    const size_t vertex = static_cast<size_t>(showRand()) % pipe.vertices.size();
    const Vec3 from = transformPoint(pipe.worldMatrix, pipe.vertices[vertex].position);
    // Adding 300 to y subtracts the centre (0, −300, 0): a vertex at (0, 0, 300) gives (0, 300,
    // 300), about (0, 0.71, 0.71) once normalised.
    const Vec3 direction = normalise({from.x, from.y + kLiftFromCentre, from.z});
    traceKeys(scene, from, direction, sparks);
}

void LightningBolt::traceKeys(Scene& scene, Vec3 p, Vec3 direction, SparkPool& sparks) {
    float time = 0.0f;
    keyPath.addKey(time);
    keyPath.setKeyPosition(p);
    Vec3 q = p + direction * (60.0f + 50.0f * showRandUnit());
    for (;;) {
        // Each step takes a random time unrelated to its length, so samples even in time are not
        // evenly spaced in distance.
        time += 0.8f + 0.5f * showRandUnit();
        SegmentHit hit;
        // The test comes before the key is stored, so the key takes q as the test leaves it.
        const bool struck = scene.segmentHits(p, q, hit) != 0;
        keyPath.addKey(time);
        keyPath.setKeyPosition(q);
        if (struck || outside(q)) break;
        p = q;
        const float length = 60.0f + 40.0f * showRandUnit();
        // Separate statements fix the order of the random draws; C++ leaves the order open between
        // operands of one expression.
        const float jx = 2.0f * showRandUnit() - 1.0f;
        const float jy = 2.0f * showRandUnit() - 1.0f;
        const float jz = 2.0f * showRandUnit() - 1.0f;
        // The jitter moves the point but not `direction`, so the path wanders while keeping its
        // general heading.
        q = p + direction * length + Vec3{jx, jy, jz} * (20.0f + 40.0f * showRandUnit());
    }
    keyPath.build(kSteps);
    samplePath();

    intensity = 1.0f;
    brightness = (showRandUnit() + 1.0f) * 0.5f;
    // Draws between 0 and 1 give a speed from −2 to −1, so a bolt lasts between half a second and
    // a second.
    intensitySpeed = -1.0f / ((showRandUnit() + 1.0f) * 0.5f);
    sparks.emit(kLeastSparks + showRand() % kSparkRange, p, direction);
}

// 31 points evenly spaced in time along the path, each ring turned to face along it.
void LightningBolt::samplePath() {
    const float step = keyPath.duration / kSteps;
    float point[7];
    for (int k = 0; k < kBoltRings; ++k) {
        // The track is rewound for every sample because `advance` moves on from the current place;
        // ring k then lies k steps from the start.
        keyPath.track->reset();
        keyPath.track->advance(step * static_cast<float>(k));
        keyPath.track->evaluate(point);
        path[k] = {point[0], point[1], point[2]};
    }
    for (int k = 0; k < kBoltRings; ++k) {
        Vec3 right, up;
        // Ring 0 has no earlier point and borrows the first step's direction, which is why all the
        // path points are filled in before this loop.
        ringFrame(k > 0 ? path[k] - path[k - 1] : path[1] - path[0], right, up);
        for (int c = 0; c < kBoltRingVertices; ++c)
            ringOffsets_[k][c] = right * kRingCorners[c].x + up * kRingCorners[c].y;
        placeRing(k, {0, 0, 0});
    }
}

void LightningBolt::placeRing(int ring, Vec3 jitter) {
    Vertex* v = &mesh->vertices[static_cast<size_t>(ring) * kBoltRingVertices];
    for (int c = 0; c < kBoltRingVertices; ++c)
        v[c].position = v[c].world = path[ring] + ringOffsets_[ring][c] + jitter;
}

bool LightningBolt::update(float time, float seconds) {
    if (intensity == 0.0f) return false;
    intensity = std::fmax(0.0f, intensity + seconds * intensitySpeed);
    // The first and last rings are skipped, so both ends stay where `samplePath` put them.
    for (int k = 1; k < kSteps; ++k) {
        // A wave of shaking runs along the bolt, about 13 rings long (2π / 0.48). At h = 1 a ring
        // moves 10 to 30 units on each axis, measured from the stored path, so the shaking never
        // accumulates.
        const float h = (std::cos(0.48f * static_cast<float>(k) + time) + 1.0f) * 0.5f * intensity;
        const float x = (20.0f * showRandUnit() + 10.0f) * h;
        const float y = (20.0f * showRandUnit() + 10.0f) * h;
        const float z = (20.0f * showRandUnit() + 10.0f) * h;
        placeRing(k, {x, y, z});
    }
    const float alpha = brightness * intensity;
    for (uint32_t q = 0; q < kQuads; ++q)
        setQuadColour(*mesh, q, {1.0f, 1.0f, 1.0f, alpha});
    // The clamp above yields exactly zero, so this comparison is reliable; the faces have already
    // been given zero opacity.
    return intensity != 0.0f;
}
