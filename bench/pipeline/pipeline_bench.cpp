// The processor side of one frame of a lit mesh (light, cull, project, clip, submit, sort,
// and the emitters calling an OpenGL table that does nothing) for 5 k, 20 k and 50 k
// vertices, flat and Gouraud, two point lights. Prints the best of several rounds in ms per
// frame and vertices per second, and the ratio against a reference measured in the same
// run: one plain matrix transform of the same vertices (the least any frame must do).
// An optional argument sets the number of rounds (1 for a quick run under callgrind).
#include "engine/engine.h"
#include "engine/scene.h"
#include "platform/gl_table.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kDefaultRounds = 9;
int rounds = kDefaultRounds;
constexpr int kFramesPerRound = 20;
constexpr int kSizes[] = {5000, 20000, 50000};

using Clock = std::chrono::steady_clock;

// A bumpy grid of about `vertexCount` vertices in front of the default camera, a little
// wider and taller than the view so that the border faces are clipped.
SceneObject* grid(Scene& scene, int vertexCount, Material* material) {
    const int side = static_cast<int>(std::sqrt(static_cast<double>(vertexCount)));
    const float stepX = 160.0f / static_cast<float>(side - 1);
    const float stepY = 120.0f / static_cast<float>(side - 1);
    auto* object = new SceneObject();
    const int cells = (side - 1) * (side - 1);
    object->allocateMesh(side * side, cells * 6, cells * 2);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float px = -80 + x * stepX, py = -60 + y * stepY;
            object->vertices[y * side + x].position = {
                px, py, 4 * std::sin(px * 0.2f) * std::cos(py * 0.3f)};
        }
    }
    int face = 0;
    auto addFace = [&](int a, int b, int c) {
        Face& f = object->faces[face];
        f.material = material;
        f.edgeFlags = 3;
        const int corners[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            Corner& corner = object->corners[face * 3 + k];
            corner.vertex = &object->vertices[corners[k]];
            ++corner.vertex->useCount;
            corner.useCount = 1;
            f.corners[k] = &corner;
        }
        ++face;
    };
    for (int y = 0; y + 1 < side; ++y) {
        for (int x = 0; x + 1 < side; ++x) {
            const int v = y * side + x;
            addFace(v, v + side, v + 1);
            addFace(v + 1, v + side, v + side + 1);
        }
    }
    object->prepareMesh();
    object->refreshLightingFlags();
    scene.addObject(object);
    return object;
}

template <typename Work> double bestMilliseconds(Work work) {
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        for (int frame = 0; frame < kFramesPerRound; ++frame)
            work();
        const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
        best = std::min(best, spent.count() / kFramesPerRound);
    }
    return best;
}

void measure(int vertexCount, int32_t shading) {
    Scene scene;
    scene.ambient = {0.2f, 0.2f, 0.2f};
    // Two lights that together stay near 1.0, so only part of the mesh gets overbright
    // copies.
    for (float x : {-100.0f, 120.0f}) {
        auto* light = new Light();
        light->position = {x, 50, 150};
        light->colour = {0.45f, 0.45f, 0.45f};
        scene.addLight(light);
    }
    Material* material = scene.findOrCreateMaterial("bench");
    material->shading = shading;
    SceneObject* object = grid(scene, vertexCount, material);
    const double frame = bestMilliseconds([&scene] { scene.update(1); });

    std::vector<Vec3> out(object->vertices.size());
    Matrix turn = identityMatrix();
    const double reference = bestMilliseconds([&] {
        turn.t.x += 1e-3f;
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = transformPoint(turn, object->vertices[i].position);
        }
    });
    const double vertices = static_cast<double>(object->vertices.size());
    std::printf("%-8s %6.0f vertices %6zu faces: %7.3f ms/frame  %6.1f M vertices/s  "
                "frame/transform %5.1f\n",
                shading == kShadingFlat ? "Flat" : "Gouraud", vertices, object->faces.size(), frame,
                vertices / frame / 1000.0, frame / reference);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) rounds = std::max(1, std::atoi(argv[1]));
    startEngine(640, 480);
    useGlTable(nullGlTable());
    for (int32_t shading : {kShadingFlat, kShadingGouraud}) {
        for (int size : kSizes)
            measure(size, shading);
    }
    stopEngine();
    return 0;
}
