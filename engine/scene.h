#pragma once

// A 3D scene: its materials, cameras, lights, objects and callbacks, and the per-frame
// update that animates and draws it.

#include "engine/camera.h"
#include "engine/light.h"
#include "engine/material.h"
#include "engine/scene_object.h"
#include "engine/viewport.h"

#include <cstdint>
#include <string>

using SceneCallbackFunction = void (*)(float deltaFrames, int unused);

struct SceneCallback {
    std::string name;
    SceneCallbackFunction function = nullptr;
    SceneCallback* next = nullptr;
};

constexpr uint32_t kNoLoop = 0xFFFFFFFFu;

// Result of a segment test that hit: the face.
struct SegmentHit {
    Face* face = nullptr;
};

class Scene {
  public:
    // Empty lists, the "Default" camera (current) and material; becomes the current scene.
    Scene();
    // Deletes every camera, object (with its subtree), material, light and callback.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Every list is head-inserted and owned.
    Material* materials = nullptr;
    Camera* cameras = nullptr;
    Light* lights = nullptr;
    Light* lightCursor = nullptr;
    SceneObject* objects = nullptr;
    SceneObject* objectCursor = nullptr;
    Rgb ambient{0, 0, 0};
    Camera* currentCamera = nullptr;
    ViewState view; // the viewport part follows the current camera every frame
    float time = 0; // frames since the last reset
    uint32_t loopFrames = kNoLoop;
    int32_t frameCounter = 0; // stamps projected vertices
    SceneCallback* callbacks = nullptr;

    // A scene file (.u3d): 1 when its end was reached, 0 otherwise.
    int loadScene(const char* path);
    // A material file (.txm): 1 when found and read, 0 otherwise.
    int loadMaterials(const char* path, uint32_t textureFlags);
    Material* findOrCreateMaterial(const std::string& name);
    Material* findMaterial(const std::string& name) const;

    Camera* findCamera(const std::string& name) const;
    // findCamera, and the result (none included) becomes the current camera.
    Camera* selectCamera(const std::string& name);
    Camera* cameraAt(uint32_t index) const;
    // Depth first over the top-level objects: the object, then its children, recursively.
    SceneObject* findObject(const std::string& name) const;
    Light* findLight(const std::string& name) const;
    void addCamera(Camera* camera);
    void addLight(Light* light);
    void addObject(SceneObject* object);
    void addCallback(const std::string& name, SceneCallbackFunction function);

    void setOverbrightAll(int32_t value);
    void setEnvironmentMapAll(uint32_t value);
    void setDrawModeAll(uint32_t value);

    // Animates by `deltaFrames`, draws, runs the callbacks; resets at loopFrames.
    void update(float deltaFrames);
    // time 0 and every track back to its first key.
    void reset();

    // Segment tests, edge lists, ray trees and static lighting: defined with those stages.
    int segmentHitsAnything(Vec3 p, Vec3 q);
    int segmentHits(Vec3 p, Vec3& q, SegmentHit& result);
    void buildEdgeListsAll();
    void buildRayTreesAll();
    void bakeStaticLightingAll();
};

// Depth-first search of one subtree (the object itself, then its children in list order).
SceneObject* findInSubtree(SceneObject* object, const std::string& name);
