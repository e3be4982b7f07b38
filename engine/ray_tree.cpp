/*
 * Finds where a segment from p to q passes through mesh faces from front to back, either as a yes
 * or no or by pulling q back to the nearest hit. The Scene methods walk the sibling list and call
 * the per-object tests, which bring the segment into object space and then use the object's box
 * tree if it has one, otherwise its box and its faces in turn. A tree keeps pointers to the
 * object's faces and boxes measured when it was built, so it must be rebuilt after the faces move
 * in memory or their vertices change position.
 */
#include "engine/ray_tree.h"

#include "engine/pipeline.h"
#include "engine/scene.h"

#include <cmath>

namespace {

constexpr float kPlaneTolerance = 0.01f;
constexpr int kAxes = 3;

inline float axis(const Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

Vec3 vertexOf(const Face& face, uint32_t i) { return face.corners[i]->vertex->position; }

// p in front of the face and q behind it, both clear of the plane.
bool crossesPlane(const Face& face, Vec3 p, Vec3 q, float& dp, float& dq) {
    dp = dot(face.normal, p) - face.planeDistance;
    // Returns before dq is set, so callers may read dp and dq only when the result is true.
    if (dp <= 0) return false;
    dq = dot(face.normal, q) - face.planeDistance;
    if (std::fabs(dp) <= kPlaneTolerance || std::fabs(dq) <= kPlaneTolerance) return false;
    return dq < 0;
}

// q lies on the same side of every plane through p and an edge of the face.
bool insideEdges(const Face& face, Vec3 p, Vec3 q) {
    const uint32_t n = face.cornerCount;
    if (n == 0) return false;
    int side = -1;
    for (uint32_t k = 0; k < n; ++k) {
        // The edge from the last vertex to the first comes first.
        const Vec3 a = vertexOf(face, k == 0 ? n - 1 : k - 1);
        const Vec3 b = vertexOf(face, k);
        const Vec3 normal = normalise(cross(b - p, a - p));
        // Signed distance of q from the plane through p and this edge. Only agreement between
        // edges matters, not the sign itself, so either winding of the face works.
        const int inside = dot(normal, q) - dot(normal, p) >= -kPlaneTolerance ? 1 : 0;
        if (side >= 0 && inside != side) return false;
        side = inside;
    }
    return true;
}

// Widens the box [min, max] to take in [lo, hi].
void growBox(Vec3& min, Vec3& max, Vec3 lo, Vec3 hi) {
    min = {std::fmin(min.x, lo.x), std::fmin(min.y, lo.y), std::fmin(min.z, lo.z)};
    max = {std::fmax(max.x, hi.x), std::fmax(max.y, hi.y), std::fmax(max.z, hi.z)};
}

// Builds the node for leaves[...] at `depth`; returns its index.
int32_t buildNode(RayTree& tree, std::vector<int32_t>& leaves, int depth) {
    // A single leaf is its own subtree, so no inner node is added for it.
    if (leaves.size() == 1) return leaves[0];
    RayNode node;
    node.min = tree.nodes[leaves[0]].min;
    node.max = tree.nodes[leaves[0]].max;
    for (int32_t leaf : leaves)
        growBox(node.min, node.max, tree.nodes[leaf].min, tree.nodes[leaf].max);
    if (leaves.size() == 2) {
        node.first = leaves[0];
        node.second = leaves[1];
        tree.nodes.push_back(node);
        return static_cast<int32_t>(tree.nodes.size() - 1);
    }
    std::vector<int32_t> sides[2];
    // Tries up to three axes, starting with the one for this depth. A break skips the increment,
    // so the children start with the axis that has just worked.
    for (int attempt = 0; attempt < kAxes; ++attempt, ++depth) {
        sides[0].clear();
        sides[1].clear();
        const int a = depth % kAxes;
        const float split = (axis(node.min, a) + axis(node.max, a)) * 0.5f;
        for (int32_t leaf : leaves) {
            const RayNode& l = tree.nodes[leaf];
            const float centre = (axis(l.min, a) + axis(l.max, a)) * 0.5f;
            // On an axis running from 0 to 10 the split is 5: a leaf centred at 8 goes to side 0,
            // one at 2 or exactly 5 to side 1.
            sides[centre > split ? 0 : 1].push_back(leaf);
        }
        if (!sides[0].empty() && !sides[1].empty()) break;
    }
    // No axis separates the centres, for example when they coincide. Dealing the leaves out
    // alternately keeps both sides non-empty, so the recursion still ends.
    if (sides[0].empty() || sides[1].empty()) {
        sides[0].clear();
        sides[1].clear();
        for (size_t i = 0; i < leaves.size(); ++i)
            sides[i % 2].push_back(leaves[i]);
    }
    const int32_t first = buildNode(tree, sides[0], depth);
    const int32_t second = buildNode(tree, sides[1], depth);
    node.first = first;
    node.second = second;
    // Added after both children, so inner nodes follow the leaves and the root of a tree with
    // several leaves is the last node.
    tree.nodes.push_back(node);
    return static_cast<int32_t>(tree.nodes.size() - 1);
}

// Any hit below `index`.
bool treeHitsAny(const RayTree& tree, int32_t index, Vec3 p, Vec3 q) {
    const RayNode& node = tree.nodes[index];
    if (!segmentHitsBox(p, q, node.min, node.max)) return false;
    if (node.first != kNoNode && treeHitsAny(tree, node.first, p, q)) return true;
    if (node.second != kNoNode && treeHitsAny(tree, node.second, p, q)) return true;
    return node.face && faceHitAny(*node.face, p, q);
}

// Every hit below `index`, q shortened at each one; the last face hit is the nearest.
void treeHits(const RayTree& tree, int32_t index, Vec3 p, Vec3& q, Face*& hit) {
    const RayNode& node = tree.nodes[index];
    if (!segmentHitsBox(p, q, node.min, node.max)) return;
    if (node.first != kNoNode) treeHits(tree, node.first, p, q, hit);
    // q may already have been shortened by the first child, so boxes beyond that hit are now
    // rejected.
    if (node.second != kNoNode) treeHits(tree, node.second, p, q, hit);
    if (node.face && faceHitPoint(*node.face, p, q)) hit = node.face;
}

} // namespace

bool faceHitAny(const Face& face, Vec3 p, Vec3 q) {
    float dp, dq;
    return crossesPlane(face, p, q, dp, dq) && insideEdges(face, p, q);
}

bool faceHitPoint(const Face& face, Vec3 p, Vec3& q) {
    float dp, dq;
    if (!crossesPlane(face, p, q, dp, dq) || !insideEdges(face, p, q)) return false;
    // With dp 3 and dq -1 the factor is 3 / 4, so q moves to three quarters of the way from p. It
    // now lies on the plane, and faces farther along no longer have it behind them.
    q = p + (q - p) * (dp / (dp - dq));
    return true;
}

bool segmentHitsBox(Vec3 p, Vec3 q, Vec3 min, Vec3 max) {
    for (int a = 0; a < kAxes; ++a) {
        const float lo = axis(min, a), hi = axis(max, a);
        const float pa = axis(p, a), qa = axis(q, a);
        // Touching a boundary from outside counts as a miss, as does running along it.
        if ((pa >= hi && qa >= hi) || (pa <= lo && qa <= lo)) return false;
        // Ends beyond the slab move along the segment onto its boundary.
        for (Vec3* end : {&p, &q}) {
            Vec3& other = end == &p ? q : p;
            const float e = axis(*end, a), o = axis(other, a);
            const float bound = e > hi ? hi : e < lo ? lo : e;
            // The test above ensures that the other end is not beyond the same boundary, so the
            // divisor is not zero. With hi 10, an end at 15 and the other at 5, the factor is -5 /
            // -10 = 0.5. Later axes then test the shortened segment.
            if (bound != e) *end = *end + (other - *end) * ((bound - e) / (o - e));
        }
    }
    return true;
}

RayTree* buildRayTree(SceneObject& object) {
    auto* tree = new RayTree;
    // An empty tree is still non-null; its root stays kNoNode and the object tests report no hit.
    if (object.faces.empty()) return tree;
    // At most n leaves and n - 1 inner nodes are added, so 2n avoids reallocation.
    tree->nodes.reserve(object.faces.size() * 2);
    std::vector<int32_t> leaves;
    for (Face& face : object.faces) {
        if (face.cornerCount == 0) continue;
        RayNode leaf;
        leaf.min = leaf.max = vertexOf(face, 0);
        for (uint32_t i = 1; i < face.cornerCount; ++i) {
            growBox(leaf.min, leaf.max, vertexOf(face, i), vertexOf(face, i));
        }
        leaf.face = &face;
        leaves.push_back(static_cast<int32_t>(tree->nodes.size()));
        tree->nodes.push_back(leaf);
    }
    if (!leaves.empty()) tree->root = buildNode(*tree, leaves, 0);
    return tree;
}

void destroyRayTree(RayTree* rayTree) { delete rayTree; }

int objectSegmentHitsAny(const SceneObject& object, Vec3 p, Vec3 q) {
    if (!(object.options & kOptionSolid)) return 0;
    const Vec3 op = pointToObjectSpace(object.worldMatrix, p);
    const Vec3 oq = pointToObjectSpace(object.worldMatrix, q);
    if (object.rayTree) {
        return object.rayTree->root != kNoNode &&
               treeHitsAny(*object.rayTree, object.rayTree->root, op, oq);
    }
    if (!segmentHitsBox(op, oq, object.boxMin, object.boxMax)) return 0;
    for (const Face& face : object.faces) {
        if (faceHitAny(face, op, oq)) return 1;
    }
    return 0;
}

int objectSegmentHits(const SceneObject& object, Vec3 p, Vec3& q, Face*& hit) {
    if (!(object.options & kOptionSolid)) return 0;
    const Vec3 op = pointToObjectSpace(object.worldMatrix, p);
    Vec3 oq = pointToObjectSpace(object.worldMatrix, q);
    Face* found = nullptr;
    if (object.rayTree) {
        if (object.rayTree->root != kNoNode) {
            treeHits(*object.rayTree, object.rayTree->root, op, oq, found);
        }
    } else if (segmentHitsBox(op, oq, object.boxMin, object.boxMax)) {
        for (Face& face : const_cast<SceneObject&>(object).faces) {
            if (faceHitPoint(face, op, oq)) found = &face;
        }
    }
    if (!found) return 0;
    // Only a hit changes q and hit; on a miss the caller's values stay as they were.
    q = transformPoint(object.worldMatrix, oq);
    hit = found;
    return 1;
}

int Scene::segmentHitsAnything(Vec3 p, Vec3 q) {
    for (SceneObject* object = objects; object; object = object->nextSibling) {
        if (objectSegmentHitsAny(*object, p, q)) return 1;
    }
    return 0;
}

int Scene::segmentHits(Vec3 p, Vec3& q, SegmentHit& result) {
    int any = 0;
    for (SceneObject* object = objects; object; object = object->nextSibling) {
        Face* face = nullptr;
        // q carries over from one object to the next, so a later object replaces the face only if
        // its hit is nearer.
        if (objectSegmentHits(*object, p, q, face)) {
            result.face = face;
            any = 1;
        }
    }
    return any;
}

void Scene::buildRayTreesAll() {
    for (SceneObject* object = objects; object; object = object->nextSibling) {
        destroyRayTree(object->rayTree);
        object->rayTree = buildRayTree(*object);
    }
}
