#pragma once

// A mesh of a scene with its place in the object hierarchy, its tracks and its boxes.

#include "engine/math3d.h"
#include "engine/mesh.h"
#include "engine/tracks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct EdgeList; // outline edges, built on request
struct RayTree;  // box tree for segment tests, built on request
struct Deformer; // bones, added by program code

enum ObjectOption : uint32_t {
    kOptionKeepBoxes = 1,
    kOptionFaceNormals = 2,
    kOptionVertexNormals = 4,
    kOptionLit = 8,
    kOptionNearPlanePath = 16, // faces may reach behind the camera
    kOptionSolid = 32,         // blocks segment tests, reached by attenuated lights
};
constexpr uint32_t kDefaultObjectOptions =
    kOptionKeepBoxes | kOptionFaceNormals | kOptionVertexNormals | kOptionLit | kOptionSolid;

enum LightingFlag : uint32_t {
    kLightingFlat = 1,
    kLightingGouraud = 2,
};

enum DrawMode : uint32_t {
    kDrawFaces = 1,
    kDrawEdges = 2,
};

constexpr float kCornerBoxStart = 1e19f;
constexpr float kMinMaxBoxStart = 1e29f;

struct SceneObject {
    SceneObject();
    ~SceneObject(); // deletes the children and everything owned
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string parentName; // empty for a top-level object
    Matrix localMatrix;
    Matrix worldMatrix;
    uint32_t lightingFlags = 0;
    uint32_t environmentMap = 0; // 1 or 2: the texture pair that gets environment coordinates
    uint32_t drawMode = kDrawFaces;
    uint32_t options = kDefaultObjectOptions;
    SceneObject* firstChild = nullptr;
    SceneObject* nextSibling = nullptr;
    // Corner i: max x when i is odd, max y when i < 4, max z when i is 0, 1, 4 or 5.
    Vec3 cornerBox[8];
    Vec3 worldCornerBox[8];
    Vec3 boxMin, boxMax;
    EdgeList* edgeList = nullptr;
    RayTree* rayTree = nullptr;
    std::vector<Rgb> staticLighting; // one per vertex once baked, else empty
    std::unique_ptr<VectorTrack> positionTrack;
    std::unique_ptr<RotationTrack> rotationTrack;
    std::unique_ptr<MorphTrack> morphTrack;
    std::vector<MorphKey> morphKeys; // kept from loading until the end of the file
    std::unique_ptr<HideTrack> hideTrack;
    Deformer* deformer = nullptr;
    std::vector<Vertex> vertices;
    std::vector<Corner> corners;
    std::vector<Face> faces;
    std::vector<Corner*> faceCorners; // the 3 corner references of every face
    // The vertex index of every face's 3 corners, filled by prepareMesh (empty until then):
    // the vertex pipeline walks faces through it instead of their corner records.
    std::vector<uint32_t> faceVertices;

    // Sizes the mesh arrays; faces point into faceCorners, 3 each.
    void allocateMesh(uint32_t vertexCount, uint32_t cornerCount, uint32_t faceCount);
    // Head-inserts `child` into the child list and takes ownership.
    void addChild(SceneObject* child);

    // Flat material on some face → bit 0, Gouraud → bit 1 (only added); then every child.
    void refreshLightingFlags();
    // Face vertex indices; boxes (option bit 0), face normals (bit 1), vertex normals (bit 2),
    // world positions.
    void prepareMesh();
    void indexFaceVertices();
    bool hasFaceVertices() const { return faceVertices.size() == faces.size() * kMeshFaceCorners; }
    void computeBoxes();
    void computeFaceNormals();
    void computeVertexNormals();
    // World matrix applied to every vertex and box corner (or the deformer's positions).
    void computeWorldPositions();
    // 1 with a position, rotation, hide or morph track or a deformer; else the first child's.
    int isAnimated() const;
    // Advances the tracks by `delta` and rebuilds matrices and positions of the subtree.
    void update(float delta, const Matrix* parentWorld);
    // The same with every track back at its first key.
    void reset(const Matrix* parentWorld);
    bool isHidden() const { return hideTrack && hideTrack->hidden; }

  private:
    void animate(float delta, bool resetTracks, const Matrix* parentWorld);
};
