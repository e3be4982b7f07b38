#pragma once

// Free lists of the per-frame records (vertex and corner copies, polygons by corner count,
// saved view states): a record is taken from its list when one is free and allocated
// otherwise, and goes back to its list when released, so a steady frame allocates nothing.

#include "engine/mesh.h"
#include "engine/viewport.h"

#include <cstddef>
#include <vector>

class RecordPools {
  public:
    RecordPools() = default;
    ~RecordPools(); // frees every record on the free lists
    RecordPools(const RecordPools&) = delete;
    RecordPools& operator=(const RecordPools&) = delete;

    // A vertex with default fields.
    Vertex* takeVertex();
    void releaseVertex(Vertex* vertex);
    Corner* takeCorner();
    void releaseCorner(Corner* corner);
    // A face with room for `cornerCount` (3 … kMaxPolygonCorners) corner references,
    // cornerCount set, corners cleared, other fields at their defaults.
    Face* takeFace(uint32_t cornerCount);
    // Returns the face record only (its corners and vertices are released by the caller).
    void releaseFace(Face* face);
    SavedViewState* takeSavedView();
    void releaseSavedView(SavedViewState* state);

    // Records waiting on the free lists (for tests and statistics).
    size_t freeVertexCount() const { return vertices_.size(); }
    size_t freeFaceCount(uint32_t cornerCount) const;

  private:
    std::vector<Vertex*> vertices_;
    std::vector<Corner*> corners_;
    std::vector<Face*> faces_[kMaxPolygonCorners + 1]; // by corner count, 3 … 19 used
    std::vector<SavedViewState*> savedViews_;
};
