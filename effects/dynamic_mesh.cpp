/*
 * Builds a mesh with one corner per vertex, then lets the caller wire and tint its quads.
 * addDynamicMesh sizes the arrays and links corner i to vertex i. setQuad must run on a face
 * before setQuadColour, which reaches the vertices through the corner pointers that setQuad fills
 * in.
 */
#include "effects/dynamic_mesh.h"

#include "engine/scene.h"

namespace {

constexpr int kBoxCorners = 8;

} // namespace

SceneObject* addDynamicMesh(Scene& scene, const char* name, uint32_t vertexCount,
                            uint32_t quadCount, Vec3 boxMin, Vec3 boxMax) {
    SceneObject* mesh = new SceneObject;
    mesh->name = name;
    mesh->options = 0;
    mesh->allocateMesh(vertexCount, vertexCount, 0);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        mesh->corners[i].vertex = &mesh->vertices[i];
        mesh->vertices[i].useCount = 1;
    }
    mesh->faces.assign(quadCount, Face{});
    // The slots stay null until setQuad fills them. The faces keep pointers into this array, so
    // resizing it later would leave them dangling.
    mesh->faceCorners.assign(static_cast<size_t>(quadCount) * kQuadCornerCount, nullptr);
    for (uint32_t i = 0; i < quadCount; ++i) {
        mesh->faces[i].cornerCount = kQuadCornerCount;
        mesh->faces[i].corners = &mesh->faceCorners[static_cast<size_t>(i) * kQuadCornerCount];
    }
    // the engine's corner order: max x on odd corners, max y on 0-3, max z on 0, 1, 4, 5
    for (int i = 0; i < kBoxCorners; ++i) {
        // Corner 5, for example, gets max x, min y and max z.
        mesh->cornerBox[i] = {i & 1 ? boxMax.x : boxMin.x, i < 4 ? boxMax.y : boxMin.y,
                              i & 2 ? boxMin.z : boxMax.z};
        mesh->worldCornerBox[i] = mesh->cornerBox[i];
    }
    mesh->boxMin = boxMin;
    mesh->boxMax = boxMax;
    scene.addObject(mesh);
    return mesh;
}

void setQuad(SceneObject& mesh, uint32_t face, const uint32_t (&vertices)[kQuadCornerCount],
             Material* material) {
    Face& f = mesh.faces[face];
    for (uint32_t k = 0; k < kQuadCornerCount; ++k) {
        f.corners[k] = &mesh.corners[vertices[k]];
        f.corners[k]->useCount = 1;
    }
    f.material = material;
}

void setQuadColour(SceneObject& mesh, uint32_t face, Rgba colour) {
    Face& f = mesh.faces[face];
    f.litColour = colour;
    // A vertex shared by two quads keeps the colour written last.
    for (uint32_t k = 0; k < kQuadCornerCount; ++k)
        f.corners[k]->vertex->colour = colour;
}
