#pragma once

// Orders the sorted pass's faces into as few batches of one bucket as the picture allows. A
// face may be drawn earlier than the faces before it when it commutes with each of them: they
// share no pixel, or both only add to the colour under them. Covered pixels are judged on a
// coarse grid of screen cells, so two faces that may share a pixel never trade places.

#include <cstdint>
#include <vector>

struct Face;

// The screen-space key of a transparent face and the face; sorted far to near.
struct SortedFace {
    float key; // the smallest vertex depth of the face
    Face* face;
};

class SortedBatches {
  public:
    SortedBatches(uint32_t capacity, int screenWidth, int screenHeight);

    // Reorders faces[0, count) batch by batch, each batch's faces in their order.
    void order(SortedFace* faces, uint32_t count);

  private:
    struct CellRange {
        int left, right, bottom, top; // inclusive
    };
    CellRange cellsOf(const Face& face) const;
    int32_t latestOver(const CellRange& cells, const std::vector<int32_t>& marks) const;
    void mark(const CellRange& cells, int32_t batch, std::vector<int32_t>& marks) const;

    int columns_;
    int rows_;
    std::vector<int32_t> anyFace_;  // per cell: the latest batch of a face touching it
    std::vector<int32_t> blending_; // per cell: the latest batch of a face that reads under it
    std::vector<int32_t> faceBatch_;
    std::vector<uint32_t> batchStart_;
    std::vector<SortedFace> ordered_;
};
