#include "engine/math3d.h"
#include "tools/mediagen/recipes/neurones_parts.h"

#include "tools/mediagen/kit/keys.h"
#include "tools/mediagen/kit/organic.h"
#include "tools/mediagen/kit/rng.h"
#include "tools/mediagen/kit/vec3_ops.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

constexpr float kPathFrames = 720;     // a little more than the 690 frames the scene plays
constexpr uint32_t kLoopFrames = 3000; // never reached
constexpr int kCameraKeys = 24;
constexpr int kPathSamples = 240;
constexpr float kCavityRadius = 7000;
constexpr float kNervePerUnit = 1.0f / 600; // one pulse of the nerve picture every 600 units
constexpr float kCameraRoom = 450;          // nothing comes closer to the flight than this
constexpr float kLightRoom = 320;           // ... or to the light
constexpr uint8_t kSoma = 0, kNerve = 1;    // material indices of a cell object

// The flight: about two thirds of a turn around the light at 2,700 to 3,900 units, rising and
// sinking, always looking near the light so that the flare stays in the picture.
struct Pose {
    Vec3 eye, target;
};

Pose cameraAt(float t) {
    const float azimuth = 0.4f + 4.0f * t;
    const float elevation = 0.3f * std::sin(kTwoPi * 0.9f * t + 0.3f);
    const float radius = 3300 + 600 * std::sin(kTwoPi * 1.4f * t);
    const Vec3 eye{radius * std::cos(elevation) * std::cos(azimuth), radius * std::sin(elevation),
                   radius * std::cos(elevation) * std::sin(azimuth)};
    const Vec3 target{500 * std::sin(5.1f * t), 350 * std::sin(3.7f * t + 1),
                      500 * std::cos(4.3f * t)};
    return {eye, target};
}

std::vector<Vec3> flightPath() {
    std::vector<Vec3> path;
    for (int i = 0; i <= kPathSamples; ++i)
        path.push_back(cameraAt(float(i) / kPathSamples).eye);
    return path;
}

// The least distance from any of `points` to any of `others`.
float clearance(const std::vector<Vec3>& points, const std::vector<Vec3>& others) {
    float best = 1e30f;
    for (const Vec3& p : points)
        for (const Vec3& q : others)
            best = std::min(best, length(p - q));
    return best;
}

Vec3 randomDirection(Rng& rng) {
    while (true) {
        Vec3 d{rng.signedUnit(), rng.signedUnit(), rng.signedUnit()};
        const float l = length(d);
        if (l > 0.2f && l <= 1.0f) return d * (1.0f / l);
    }
}

// A unit vector at right angles to `d`, turned by the generator.
Vec3 randomSideways(Rng& rng, const Vec3& d) { return unit(cross(d, randomDirection(rng))); }

// A cell body: a lumpy sphere whose bumps come from a few waves with their own phases.
struct Cell {
    Vec3 centre;
    float radius;
    float phase[4];
    std::vector<std::vector<TubePoint>> fibres; // dendrites, axons and anchors leaving it
};

float cellShape(const Cell& cell, const Vec3& d) {
    return 1.0f + 0.1f * std::sin(3 * d[0] + cell.phase[0]) * std::sin(3 * d[1] + cell.phase[1]) +
           0.07f * std::sin(5 * d[2] + cell.phase[2]) + 0.05f * std::sin(7 * d[0] + cell.phase[3]);
}

// Radius along a fibre between two cells: thick where it leaves each body, thin between.
std::vector<TubePoint> fibre(const std::vector<Vec3>& spine, float thick, float thin) {
    std::vector<TubePoint> out;
    for (size_t i = 0; i < spine.size(); ++i) {
        const float t = float(i) / float(spine.size() - 1);
        const float waist = std::sin(kPi * t);
        out.push_back({spine[i], thin + (thick - thin) * (1 - waist) * (1 - waist)});
    }
    return out;
}

// Radius along a dendrite: it leaves the body at `base` and thins to a point.
std::vector<TubePoint> tapered(const std::vector<Vec3>& spine, float base) {
    std::vector<TubePoint> out;
    for (size_t i = 0; i < spine.size(); ++i) {
        const float t = float(i) / float(spine.size() - 1);
        out.push_back({spine[i], base * std::pow(1.0f - t, 0.7f)});
    }
    return out;
}

std::vector<Vec3> centres(const std::vector<TubePoint>& tube) {
    std::vector<Vec3> out;
    for (const TubePoint& p : tube)
        out.push_back(p.centre);
    return out;
}

class Network {
  public:
    Network() : rng_(0x4e657572), path_(flightPath()) {
        placeInnerCells();
        placeOuterCells();
        joinCells();
        growDendrites();
    }

    Bytes file() const;

  private:
    bool clearOfFlightAndLight(const std::vector<TubePoint>& tube) const {
        float widest = 0;
        for (const TubePoint& p : tube)
            widest = std::max(widest, p.radius);
        const std::vector<Vec3> spine = centres(tube);
        return clearance(spine, path_) > widest + kCameraRoom &&
               clearance(spine, {Vec3{0, 0, 0}}) > widest + kLightRoom;
    }
    Cell newCell(const Vec3& centre, float radius) {
        Cell c{centre, radius, {}, {}};
        for (float& p : c.phase)
            p = rng_.range(0, kTwoPi);
        return c;
    }

    // Four small cells close round the light, each on the line of sight from one point of the
    // flight (a little to the side): as the camera passes they hide the light, or part of it.
    void placeInnerCells() {
        const float times[] = {0.12f, 0.38f, 0.62f, 0.88f};
        const float sideways[] = {80, 220, 0, 280};
        for (int i = 0; i < 4; ++i) {
            const Vec3 towardsCamera = unit(cameraAt(times[i]).eye);
            const Vec3 centre =
                towardsCamera * 1250 + randomSideways(rng_, towardsCamera) * sideways[i];
            cells_.push_back(newCell(centre, rng_.range(190, 220)));
        }
        innerCount_ = cells_.size();
    }

    // Eight big cells beyond the flight, clear of it and of each other.
    void placeOuterCells() {
        for (int tries = 0; tries < 400 && cells_.size() < innerCount_ + 8; ++tries) {
            const Vec3 centre = randomDirection(rng_) * rng_.range(4600, 5800);
            const float radius = rng_.range(500, 720);
            if (clearance({centre}, path_) < radius + 1500) continue;
            bool apart = true;
            for (const Cell& other : cells_)
                apart = apart && length(other.centre - centre) > radius + other.radius + 700;
            if (apart) cells_.push_back(newCell(centre, radius));
        }
    }

    // A bent fibre from one cell to another; false when no bend keeps it clear of the flight.
    bool join(size_t from, size_t to, float thick, float thin) {
        const Vec3 a = cells_[from].centre, b = cells_[to].centre;
        const Vec3 along = b - a;
        for (int attempt = 0; attempt < 6; ++attempt) {
            const float bend = length(along) * rng_.range(0.1f, 0.3f);
            const Vec3 m1 = a + along * (1.0f / 3) + randomSideways(rng_, unit(along)) * bend;
            const Vec3 m2 = a + along * (2.0f / 3) + randomSideways(rng_, unit(along)) * bend;
            std::vector<TubePoint> tube = fibre(curveThrough({a, m1, m2, b}, 7), thick, thin);
            if (!clearOfFlightAndLight(tube)) continue;
            cells_[from].fibres.push_back(std::move(tube));
            return true;
        }
        return false;
    }

    // The inner cells hold hands around the light; every outer cell sends an axon to the
    // nearest inner one it can reach and roots itself in the cavity wall.
    void joinCells() {
        for (size_t i = 0; i < innerCount_; ++i)
            join(i, (i + 1) % innerCount_, 50, 25);
        for (size_t o = innerCount_; o < cells_.size(); ++o) {
            std::vector<size_t> inner(innerCount_);
            for (size_t i = 0; i < innerCount_; ++i)
                inner[i] = i;
            std::sort(inner.begin(), inner.end(), [&](size_t x, size_t y) {
                return length(cells_[x].centre - cells_[o].centre) <
                       length(cells_[y].centre - cells_[o].centre);
            });
            for (size_t i : inner)
                if (join(o, i, 150, 70)) break;
            const Vec3 out = unit(cells_[o].centre);
            const Vec3 wall = out * (kCavityRadius * 1.15f) + randomSideways(rng_, out) * 900;
            const Vec3 middle = (cells_[o].centre + wall) * 0.5f + randomSideways(rng_, out) * 400;
            std::vector<TubePoint> anchor =
                fibre(curveThrough({cells_[o].centre, middle, wall}, 6), 190, 110);
            if (clearOfFlightAndLight(anchor)) cells_[o].fibres.push_back(std::move(anchor));
        }
    }

    // Every cell grows a few dendrites that wander off and thin to nothing (the small cells
    // near the light fewer, to keep the view of it open).
    void growDendrites() {
        for (size_t i = 0; i < cells_.size(); ++i) {
            Cell& cell = cells_[i];
            const int count = i < innerCount_ ? 1 : 3 + int(rng_.unit() * 3);
            for (int k = 0; k < count; ++k) {
                const Vec3 d = randomDirection(rng_);
                const float reach = rng_.range(700, 1500);
                std::vector<Vec3> controls{cell.centre};
                for (float f : {0.4f, 0.75f, 1.0f}) {
                    const Vec3 p = cell.centre + d * (cell.radius * 0.8f + reach * f);
                    controls.push_back(p + randomDirection(rng_) * (reach * 0.18f * f));
                }
                std::vector<TubePoint> tube = tapered(
                    curveThrough(controls, 4), cell.radius * (i < innerCount_ ? 0.14f : 0.22f));
                if (clearOfFlightAndLight(tube)) cell.fibres.push_back(std::move(tube));
            }
        }
    }

    Rng rng_;
    std::vector<Vec3> path_;
    std::vector<Cell> cells_; // the inner cells first
    size_t innerCount_ = 0;
};

float cavityShape(const Vec3& d) {
    return 1.0f + 0.06f * std::sin(4 * d[0] + 1.0f) * std::sin(3 * d[2]) +
           0.05f * std::sin(6 * d[1] + 2.0f);
}

Bytes Network::file() const {
    u3d::U3dFile file;
    file.loopFrames = kLoopFrames;
    file.ambient = {0.12f, 0.14f, 0.26f}; // with the light, at most 1: no overbright pass

    u3d::U3dCamera& camera = file.cameras.emplace_back();
    camera.name = "Camera01";
    camera.fov = 70;
    for (int i = 0; i <= kCameraKeys; ++i) {
        const float t = float(i) / kCameraKeys;
        const Pose pose = cameraAt(t);
        camera.eyeKeys.push_back(key3(pose.eye, t * kPathFrames));
        camera.targetKeys.push_back(key3(pose.target, t * kPathFrames));
    }
    camera.eye = camera.eyeKeys.front().value;
    camera.target = camera.targetKeys.front().value;

    // The cavity comes first and the cells after it, so the nerve material is the last one
    // created: the head of the list, whose picture the scene scrolls.
    MeshBuilder mesh;
    // every object stands still where it was built: its object space is the world's
    blob(mesh, {0, 0, 0}, kCavityRadius, 20, 32, cavityShape, true, 6, 3);
    addStillObject(file, mesh, "Cavite", "Tissu", {0, 0, 0});

    for (size_t i = 0; i < cells_.size(); ++i) {
        const Cell& cell = cells_[i];
        mesh.setMaterial(kSoma);
        blob(
            mesh, cell.centre, cell.radius, 8, 12,
            [&](const Vec3& d) { return cellShape(cell, d); }, false, 2, 1);
        mesh.setMaterial(kNerve);
        for (const std::vector<TubePoint>& f : cell.fibres)
            tube(mesh, f, 6, kNervePerUnit);
        addStillObject(file, mesh, "Neurone" + std::to_string(i + 1), "Soma", {0, 0, 0})
            .materials = {"Soma", "Nerf"};
    }

    u3d::U3dLight& light = file.lights.emplace_back();
    light.name = "MainL";
    light.position = {0, 0, 0};
    light.colour = {0.85f, 0.85f, 0.74f};
    light.multiplier = 1.0f;
    light.attenuation = 0;
    // the sparks reach twice as far: past the cavity wall at every point, not across and back
    light.outerRange = 4000;
    light.target = {0, 0, 1000};
    return u3d::writeU3d(file);
}

} // namespace

Bytes neuronesSceneFile() { return Network().file(); }

} // namespace mediagen
