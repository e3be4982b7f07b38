#pragma once

#include "engine/material.h"

#include <cstdint>

struct Face;
struct Texture;

// Faces that share one drawing state: both textures and both blend modes. Materials with
// the same state share one bucket.
struct RenderBucket {
    Texture* texture1 = nullptr;
    int32_t blendMode = kBlendNone;
    Texture* texture2 = nullptr;
    int32_t texture2Mode = kBlendNone;
    Face* polygons = nullptr; // this frame's faces, linked through Face::next
    int32_t queued = 0;       // 1 once the bucket sits in a pass list this frame
    int32_t userCount = 0;    // materials registered in it
    int32_t latestBatch = -1; // its latest batch while the sorted pass is ordered
    RenderBucket* next = nullptr;
    RenderBucket* previous = nullptr;
    RenderBucket* nextInPass = nullptr;
};

// Neither opaque nor alpha-tested: drawn in the sorted pass.
inline bool isTransparentMode(int32_t blendMode) {
    return blendMode != kBlendNone && blendMode != kBlendHole;
}

// The material's current state equals the bucket's key.
bool bucketMatches(const RenderBucket& bucket, const Material& material);
