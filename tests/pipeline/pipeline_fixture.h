#pragma once

// A started engine whose Renderer records its GL calls, a scene with the default camera
// (eye (0, 0, 100) looking at the origin) with a field of view of 90 degrees, so the
// projection depth is the distance along the view axis, on a 640 × 480 screen; and helpers
// to build meshes.

#include "data/texture.h"
#include "engine/engine.h"
#include "engine/record_pools.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"
#include "platform/gl_table.h"
#include "tests/pipeline/recording_gl.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

class PipelineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startEngine(640, 480);
        useGlTable(recordingGlTable());
        scene = std::make_unique<Scene>();
        scene->currentCamera->fov = 90;
        scene->currentCamera->prepareView();
        clearRecordedCalls();
    }
    void TearDown() override {
        scene.reset();
        textures.clear();
        stopEngine();
    }

    // A texture that was "uploaded" under `name`.
    Texture* texture(uint32_t name) {
        textures.push_back(std::make_unique<Texture>(0));
        textures.back()->glName = name;
        return textures.back().get();
    }

    Material* material(const char* name) { return scene->findOrCreateMaterial(name); }

    // A top-level object of triangles over `points` (object space = world space), one corner
    // per face corner, every edge flagged, normals and world positions computed.
    SceneObject* mesh(const std::vector<Vec3>& points,
                      const std::vector<std::array<uint32_t, 3>>& triangles, Material* m) {
        auto* object = new SceneObject();
        object->allocateMesh(points.size(), triangles.size() * 3, triangles.size());
        for (size_t i = 0; i < points.size(); ++i)
            object->vertices[i].position = points[i];
        for (size_t f = 0; f < triangles.size(); ++f) {
            Face& face = object->faces[f];
            face.material = m;
            face.edgeFlags = 7;
            for (int k = 0; k < 3; ++k) {
                Corner& corner = object->corners[f * 3 + k];
                corner.vertex = &object->vertices[triangles[f][k]];
                ++corner.vertex->useCount;
                corner.useCount = 1;
                face.corners[k] = &corner;
            }
        }
        object->prepareMesh();
        object->refreshLightingFlags();
        scene->addObject(object);
        return object;
    }

    // A triangle facing the camera at depth `depth` in front of it (z = 100 − depth).
    SceneObject* triangleAtDepth(float depth, Material* m, float size = 10) {
        const float z = 100 - depth;
        return mesh({{0, 0, z}, {0, size, z}, {size, 0, z}}, {{0, 1, 2}}, m);
    }

    std::unique_ptr<Scene> scene;
    std::vector<std::unique_ptr<Texture>> textures;
};
