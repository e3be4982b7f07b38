#pragma once

// The mesh records of a SceneObject. Faces double as the Renderer's polygon records: clipped
// and overbright copies are Face records with up to kMaxPolygonCorners corners from the pools.

#include "engine/math3d.h"

#include <cstdint>

struct Material;

// Clip flags of a projected vertex.
enum ClipFlag : uint32_t {
    kClipRight = 1,
    kClipLeft = 2,
    kClipBelow = 4,
    kClipAbove = 8,
    kClipNear = 16,
};

constexpr int32_t kNeverProjected = -1;

struct Vertex {
    Vec3 position{0, 0, 0}; // object space
    Vec3 world{0, 0, 0};
    float screenX = 0;
    float screenY = 0;
    float depth = 0;        // projection depth along the camera's forward axis
    float inverseDepth = 0; // 1 / depth
    Vec3 normal{0, 0, 0};   // object space
    Rgba colour{1, 1, 1, 1};
    uint32_t clipFlags = 0;
    uint32_t useCount = 0;                // corners that reference it
    int32_t frameStamp = kNeverProjected; // scene frame counter of the last projection
};

struct Corner {
    Vertex* vertex = nullptr;
    float u1 = 0, v1 = 0;  // first texture pair
    float u2 = 0, v2 = 0;  // second texture pair
    uint32_t useCount = 0; // faces that reference it
};

// Face state flags.
enum FaceState : uint32_t {
    kFaceTurnedAway = 1, // facing away from the camera this frame
    kFaceIsCopy = 2,     // owned by the Renderer's pools
};

constexpr uint32_t kMeshFaceCorners = 3;
constexpr uint32_t kMaxPolygonCorners = 19;

struct Face {
    uint32_t cornerCount = 0;
    Corner** corners = nullptr; // cornerCount entries
    uint32_t edgeFlags = 0;     // bit i: the edge from corner i to corner i + 1 (wrapping)
    uint32_t stateFlags = 0;
    Material* material = nullptr;
    Face* next = nullptr;       // link in the Renderer's per-frame lists
    Vec3 normal{0, 0, 0};       // object space, 0 until computed
    float planeDistance = 0;    // normal · first vertex
    Rgba litColour{1, 1, 1, 1}; // flat lighting writes R, G, B
};
