/*
 * Finds the flagged edges of a mesh once and draws them on demand. buildEdgeList first records
 * which faces use each vertex, then pairs each flagged edge with another face that has both of its
 * ends. drawEdges reads the faces' turned-away flags at the time of the call, so for silhouettes
 * and extruded quads they must already be set for the current camera. The list points into the
 * object's faces and vertices and has to be rebuilt when those are replaced.
 */
#include "engine/edge_list.h"

#include "engine/engine.h"
#include "engine/pipeline.h"
#include "engine/polygon_copies.h"
#include "engine/projection.h"
#include "engine/record_pools.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"

namespace {

// Texture coordinates of an extruded quad A, A', B', B.
constexpr float kQuadU[4] = {0, 0, 1, 1};
constexpr float kQuadV[4] = {0, 0.95f, 0.95f, 0};

bool facesCamera(const Face* face) { return !(face->stateFlags & kFaceTurnedAway); }

bool usesVertex(const Face& face, const Vertex* vertex) {
    for (uint32_t i = 0; i < face.cornerCount; ++i) {
        if (face.corners[i]->vertex == vertex) return true;
    }
    return false;
}

void drawLine(Edge& edge) {
    const float colours[2][4] = {{edge.colourA.r, edge.colourA.g, edge.colourA.b, edge.colourA.a},
                                 {edge.colourB.r, edge.colourB.g, edge.colourB.b, edge.colourB.a}};
    renderer().drawLine3D(*edge.a, *edge.b, colours);
}

// Moves the point on by `length`, not to that distance: seen from the origin, (3, 4, 0) with
// length 10 becomes (9, 12, 0).
Vec3 pulled(Vec3 point, Vec3 from, float length) {
    return point + length * normalise(point - from);
}

void submitExtrudedQuad(const Edge& edge, Vec3 pullPoint, float length, Material* material,
                        const ProjectionView& view) {
    RecordPools& pools = enginePools();
    Face like;
    like.material = material;
    Face* quad = takeCopyFace(pools, like, 4);
    // The order runs around the quad's outline and has to match kQuadU and kQuadV: the edge itself
    // gets v = 0, the pulled side v = 0.95.
    const Vec3 positions[4] = {edge.a->world, pulled(edge.a->world, pullPoint, length),
                               pulled(edge.b->world, pullPoint, length), edge.b->world};
    for (uint32_t i = 0; i < 4; ++i) {
        Vertex* vertex = pools.takeVertex();
        vertex->world = positions[i];
        vertex->useCount = 1;
        projectVertex(view, *vertex);
        Corner* corner = pools.takeCorner();
        corner->vertex = vertex;
        corner->u1 = corner->u2 = kQuadU[i];
        corner->v1 = corner->v2 = kQuadV[i];
        attachCorner(*quad, i, corner);
    }
    renderer().submitFace(quad);
}

} // namespace

void EdgeList::setEdgeColours(Rgba colour) {
    for (Edge& edge : edges)
        edge.colourA = edge.colourB = colour;
}

void EdgeList::drawEdges(int mode, Material* material) {
    if (mode == kEdgesAll) {
        for (Edge& edge : edges)
            drawLine(edge);
    } else if (mode == kEdgesSilhouette) {
        for (Edge& edge : edges) {
            // A border edge has no second side to compare, so it is drawn whichever way its face
            // is turned.
            if (!edge.neighbour || facesCamera(edge.owner) != facesCamera(edge.neighbour)) {
                drawLine(edge);
            }
        }
    } else if (mode == kEdgesExtruded && material && currentScene && currentScene->currentCamera) {
        const ProjectionView view = projectionViewOf(*currentScene);
        for (const Edge& edge : edges) {
            // One side turned to the camera is enough; an edge between two turned-away faces gives
            // no quad.
            if (facesCamera(edge.owner) || (edge.neighbour && facesCamera(edge.neighbour))) {
                submitExtrudedQuad(edge, pullPoint, pullLength, material, view);
            }
        }
    }
}

EdgeList* buildEdgeList(SceneObject& object) {
    auto* list = new EdgeList;
    list->object = &object;
    // Build-time data: the faces that use each vertex.
    std::vector<std::vector<Face*>> facesOfVertex(object.vertices.size());
    size_t edgeCount = 0;
    for (Face& face : object.faces) {
        for (uint32_t i = 0; i < face.cornerCount; ++i) {
            // Counted before the vertex test below, because an edge that starts at a foreign
            // vertex is still listed, only without a neighbour.
            edgeCount += (face.edgeFlags >> i) & 1u;
            const size_t index = face.corners[i]->vertex - object.vertices.data();
            if (index >= facesOfVertex.size()) continue; // not one of the object's vertices
            std::vector<Face*>& users = facesOfVertex[index];
            // A face's corners are handled in one go, so if this face is already listed for the
            // vertex, it is the last entry.
            if (users.empty() || users.back() != &face) users.push_back(&face);
        }
    }
    list->edges.reserve(edgeCount);
    for (Face& face : object.faces) {
        for (uint32_t i = 0; i < face.cornerCount; ++i) {
            if (!((face.edgeFlags >> i) & 1u)) continue;
            // The last corner closes the outline: in a triangle, bit 2 is the edge from corner 2
            // back to corner 0. An edge flagged in two faces is listed twice, once for each owner.
            Edge edge{face.corners[i]->vertex,
                      face.corners[i + 1 == face.cornerCount ? 0 : i + 1]->vertex, &face, nullptr};
            const size_t index = edge.a - object.vertices.data();
            if (index < facesOfVertex.size()) {
                for (Face* other : facesOfVertex[index]) {
                    if (other != &face && usesVertex(*other, edge.b)) {
                        edge.neighbour = other;
                        break;
                    }
                }
            }
            list->edges.push_back(edge);
        }
    }
    return list;
}

void destroyEdgeList(EdgeList* edgeList) { delete edgeList; }

void Scene::buildEdgeListsAll() {
    for (SceneObject* object = objects; object; object = object->nextSibling) {
        // The new list starts with default colours and pull settings, so these have to be set
        // again after a rebuild.
        destroyEdgeList(object->edgeList);
        object->edgeList = buildEdgeList(*object);
    }
}
