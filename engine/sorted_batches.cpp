#include "engine/sorted_batches.h"

#include "engine/mesh.h"
#include "engine/render_bucket.h"

#include <algorithm>
#include <cmath>

namespace {

// Screen units per grid cell: coarse enough to mark a small face in a few cells.
constexpr float kCellSize = 16.0f;
constexpr float kCellsPerUnit = 1.0f / kCellSize;
// The screen's projection maps its units onto as many pixels (0..w−1 onto w): a face covers
// only pixels whose centres lie within its corners' rectangle, so the rectangle widened by a
// pixel holds every pixel it may touch.
constexpr float kCoverMargin = 1.0f;
constexpr int32_t kNoBatch = -1;

// Add and AlphaAdd only add to the colour under them (the destination's factor is one, the
// source's does not read it) and the depth buffer is not written in the sorted pass: the sum,
// saturated channel by channel, is the same in any order.
bool addsOnly(const RenderBucket& bucket) {
    return bucket.blendMode == kBlendAdd || bucket.blendMode == kBlendAlphaAdd;
}

int cellIndex(float units, int cells) {
    const float cell = std::clamp(units * kCellsPerUnit, 0.0f, static_cast<float>(cells - 1));
    return static_cast<int>(cell);
}

} // namespace

SortedBatches::SortedBatches(uint32_t capacity, int screenWidth, int screenHeight)
    : columns_(std::max(1, static_cast<int>(std::ceil(screenWidth * kCellsPerUnit)))),
      rows_(std::max(1, static_cast<int>(std::ceil(screenHeight * kCellsPerUnit)))),
      anyFace_(static_cast<size_t>(columns_) * rows_),
      blending_(static_cast<size_t>(columns_) * rows_), faceBatch_(capacity),
      batchStart_(capacity + 1), ordered_(capacity) {}

// A corner behind the eye or off any number lets GL's clipping draw outside the corners'
// rectangle: such a face may touch every cell.
SortedBatches::CellRange SortedBatches::cellsOf(const Face& face) const {
    const CellRange everywhere{0, columns_ - 1, 0, rows_ - 1};
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (uint32_t i = 0; i < face.cornerCount; ++i) {
        const Vertex& v = *face.corners[i]->vertex;
        if (!(v.depth > 0.0f) || !std::isfinite(v.screenX) || !std::isfinite(v.screenY))
            return everywhere;
        left = std::min(left, v.screenX);
        right = std::max(right, v.screenX);
        bottom = std::min(bottom, v.screenY);
        top = std::max(top, v.screenY);
    }
    if (face.cornerCount == 0) return everywhere;
    return {cellIndex(left - kCoverMargin, columns_), cellIndex(right + kCoverMargin, columns_),
            cellIndex(bottom - kCoverMargin, rows_), cellIndex(top + kCoverMargin, rows_)};
}

int32_t SortedBatches::latestOver(const CellRange& cells, const std::vector<int32_t>& marks) const {
    int32_t latest = kNoBatch;
    for (int row = cells.bottom; row <= cells.top; ++row) {
        const int32_t* line = &marks[static_cast<size_t>(row) * columns_];
        for (int column = cells.left; column <= cells.right; ++column)
            latest = std::max(latest, line[column]);
    }
    return latest;
}

void SortedBatches::mark(const CellRange& cells, int32_t batch, std::vector<int32_t>& marks) const {
    for (int row = cells.bottom; row <= cells.top; ++row) {
        int32_t* line = &marks[static_cast<size_t>(row) * columns_];
        for (int column = cells.left; column <= cells.right; ++column)
            line[column] = std::max(line[column], batch);
    }
}

// Each face joins its bucket's latest batch when no face of a later batch that it does not
// commute with touches its cells; otherwise it opens a batch of its own. The faces are then
// laid out batch by batch, a counting sort that keeps their order within a batch.
void SortedBatches::order(SortedFace* faces, uint32_t count) {
    if (count < 2) return;
    std::fill(anyFace_.begin(), anyFace_.end(), kNoBatch);
    std::fill(blending_.begin(), blending_.end(), kNoBatch);
    for (uint32_t i = 0; i < count; ++i)
        faces[i].face->material->bucket->latestBatch = kNoBatch;
    int32_t batches = 0;
    for (uint32_t i = 0; i < count; ++i) {
        RenderBucket& bucket = *faces[i].face->material->bucket;
        const bool adds = addsOnly(bucket);
        const CellRange cells = cellsOf(*faces[i].face);
        const int32_t blocking = latestOver(cells, adds ? blending_ : anyFace_);
        int32_t batch = bucket.latestBatch;
        if (batch == kNoBatch || blocking > batch) {
            batch = batches++;
            bucket.latestBatch = batch;
            batchStart_[batch] = 0;
        }
        faceBatch_[i] = batch;
        ++batchStart_[batch];
        mark(cells, batch, anyFace_);
        if (!adds) mark(cells, batch, blending_);
    }
    uint32_t start = 0;
    for (int32_t batch = 0; batch < batches; ++batch) {
        const uint32_t size = batchStart_[batch];
        batchStart_[batch] = start;
        start += size;
    }
    for (uint32_t i = 0; i < count; ++i)
        ordered_[batchStart_[faceBatch_[i]]++] = faces[i];
    std::copy(ordered_.begin(), ordered_.begin() + count, faces);
}
