/*
 * Recycles vertices, corners, faces and saved view states through free lists, allocating only when
 * a list is empty. Records are reset when taken, not when released, so a released record keeps its
 * old contents until reuse.
 */
#include "engine/record_pools.h"

namespace {
// A pooled polygon with room for the largest clipped face.
struct PooledFace {
    // Must stay the first member: the free lists hold Face pointers that are cast back to
    // PooledFace.
    Face face;
    Corner* corners[kMaxPolygonCorners];
};

template <typename T> T* takeFrom(std::vector<T*>& list) {
    if (list.empty()) return new T();
    T* record = list.back();
    list.pop_back();
    *record = T();
    return record;
}
} // namespace

// Frees only the records in the lists, so whatever has been taken must be released first.
RecordPools::~RecordPools() {
    for (Vertex* v : vertices_)
        delete v;
    for (Corner* c : corners_)
        delete c;
    for (auto& list : faces_)
        for (Face* f : list)
            delete reinterpret_cast<PooledFace*>(f);
    for (SavedViewState* s : savedViews_)
        delete s;
}

Vertex* RecordPools::takeVertex() { return takeFrom(vertices_); }
void RecordPools::releaseVertex(Vertex* vertex) { vertices_.push_back(vertex); }
Corner* RecordPools::takeCorner() { return takeFrom(corners_); }
void RecordPools::releaseCorner(Corner* corner) { corners_.push_back(corner); }
SavedViewState* RecordPools::takeSavedView() { return takeFrom(savedViews_); }
void RecordPools::releaseSavedView(SavedViewState* state) { savedViews_.push_back(state); }

Face* RecordPools::takeFace(uint32_t cornerCount) {
    if (cornerCount > kMaxPolygonCorners) cornerCount = kMaxPolygonCorners;
    // Lists are keyed by corner count, though every block has the same capacity.
    std::vector<Face*>& list = faces_[cornerCount];
    PooledFace* pooled;
    if (list.empty()) {
        pooled = new PooledFace();
    } else {
        pooled = reinterpret_cast<PooledFace*>(list.back());
        list.pop_back();
        pooled->face = Face();
    }
    // Resetting the face does not touch this array, which would otherwise keep pointers from its
    // last use.
    for (Corner*& c : pooled->corners)
        c = nullptr;
    pooled->face.cornerCount = cornerCount;
    pooled->face.corners = pooled->corners;
    return &pooled->face;
}

void RecordPools::releaseFace(Face* face) {
    uint32_t count =
        face->cornerCount > kMaxPolygonCorners ? kMaxPolygonCorners : face->cornerCount;
    faces_[count].push_back(face);
}

size_t RecordPools::freeFaceCount(uint32_t cornerCount) const {
    return cornerCount <= kMaxPolygonCorners ? faces_[cornerCount].size() : 0;
}
