/*
 * Collects a frame's faces into the lists that the passes draw later. Each material is tied to a
 * bucket by its four state fields; submitFace and submitMesh link faces into that bucket, or into
 * the sorted array when the blend mode is transparent, while submitEdges fills the line lists.
 * Face copies made on the way are tracked in copies_, because the lists hold plain pointers to
 * them until the frame is drawn. releaseFrame has to run after flush and before the next frame's
 * submissions, as it returns the copies and empties the lists.
 */
#include "engine/renderer.h"

#include "engine/camera.h"
#include "engine/clipping.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/polygon_copies.h"
#include "engine/projection.h"
#include "engine/record_pools.h"
#include "engine/scene.h"

#include <algorithm>

namespace {

constexpr float kNoVertexKey = 1e19f;
// Pulls an overbright copy in front of the face it lies on.
constexpr float kOverbrightDepthBias = 1.0f / 65536.0f;

// Keeps just the light beyond 1.0: a channel of 1.4 becomes 0.4 and one of 0.7 becomes 0. Alpha
// stays as it is.
void subtractOne(Rgba& c) {
    c.r = std::max(c.r - 1.0f, 0.0f);
    c.g = std::max(c.g - 1.0f, 0.0f);
    c.b = std::max(c.b - 1.0f, 0.0f);
}

int lineListOf(int32_t blendMode) {
    if (blendMode == kBlendMultiply || blendMode == kBlendInverseMultiply) return kLinesSubtractive;
    if (blendMode == kBlendAdd || blendMode == kBlendAlphaAdd) return kLinesAdditive;
    return kLinesOpaque;
}

} // namespace

bool bucketMatches(const RenderBucket& bucket, const Material& material) {
    return bucket.texture1 == material.texture1 && bucket.texture2 == material.texture2 &&
           bucket.blendMode == material.blendMode && bucket.texture2Mode == material.texture2Mode;
}

Renderer::Renderer(uint32_t sortedCapacity, int screenWidth, int screenHeight)
    : gl_(&frameGl()), sorted_(new SortedFace[sortedCapacity]), sortedCapacity_(sortedCapacity),
      sortedBatches_(sortedCapacity, screenWidth, screenHeight) {
    view_.viewport = viewportForScreen(screenWidth, screenHeight);
    for (int i = 0; i < kQuadCorners; ++i) {
        quadCorners_[i].vertex = &quadVertices_[i];
        quadCorners_[i].useCount = 1;
        quadVertices_[i].useCount = 1;
        quadCornerList_[i] = &quadCorners_[i];
    }
    quad_.cornerCount = kQuadCorners;
    quad_.corners = quadCornerList_;
    copies_.reserve(sortedCapacity);
}

Renderer::~Renderer() {
    delete[] sorted_;
    while (buckets_) {
        RenderBucket* next = buckets_->next;
        delete buckets_;
        buckets_ = next;
    }
    while (savedViews_) {
        SavedViewState* next = savedViews_->next;
        delete savedViews_;
        savedViews_ = next;
    }
}

// The last user deletes the bucket: with two materials, the first release leaves a count of 1 and
// returns, and the second unlinks it. A bucket without a previous one is the list head, so
// buckets_ itself moves on.
void Renderer::releaseBucketUse(Material& material) {
    RenderBucket* bucket = material.bucket;
    material.bucket = nullptr;
    if (--bucket->userCount > 0) return;
    if (bucket->previous) {
        bucket->previous->next = bucket->next;
    } else {
        buckets_ = bucket->next;
    }
    if (bucket->next) bucket->next->previous = bucket->previous;
    delete bucket;
}

// Gives up the old bucket before searching, so a sole user whose state has not changed still gets
// a newly made bucket; pointers to the old one must not be kept across this call.
void Renderer::registerMaterial(Material& material) {
    if (material.bucket) releaseBucketUse(material);
    RenderBucket* bucket = buckets_;
    while (bucket && !bucketMatches(*bucket, material))
        bucket = bucket->next;
    if (!bucket) {
        bucket = new RenderBucket;
        bucket->texture1 = material.texture1;
        bucket->texture2 = material.texture2;
        bucket->blendMode = material.blendMode;
        bucket->texture2Mode = material.texture2Mode;
        bucket->next = buckets_;
        if (buckets_) buckets_->previous = bucket;
        buckets_ = bucket;
    }
    ++bucket->userCount;
    material.bucket = bucket;
}

// The queued flag keeps a bucket from being linked twice, which would make its pass list loop.
// Hole mode is tested first, so it wins over the choice by textures.
void Renderer::queueBucket(RenderBucket& bucket) {
    if (bucket.queued) return;
    RenderBucket** list;
    if (bucket.blendMode == kBlendHole) {
        list = &holes_;
    } else if (!bucket.texture1) {
        if (bucket.texture2) return; // a second texture alone is never drawn
        list = &untextured_;
    } else {
        list = bucket.texture2 ? &twoTextures_ : &textured_;
    }
    bucket.queued = 1;
    bucket.nextInPass = *list;
    *list = &bucket;
}

void Renderer::track(Face* copy) { copies_.push_back(copy); }

Face* Renderer::copyFace(const Face& face) { return takeDeepCopy(enginePools(), face); }

// The face carries light above 1.0 for its material's shading.
static inline bool needsOverbrightCopy(const Face& face, int32_t shading) {
    if (shading == kShadingFlat) return hasLightAbove1(face.litColour);
    if (shading != kShadingGouraud) return false;
    bool above = false;
    for (uint32_t i = 0; i < face.cornerCount; ++i) {
        above |= hasLightAbove1(face.corners[i]->vertex->colour);
    }
    return above;
}

// The deep copy has its own vertices, so the lowered colours and the shifted depth leave the face
// itself as it was. The copy is tracked here, so callers must not track it again.
void Renderer::makeOverbrightCopy(const Face& face) {
    Face* copy = copyFace(face);
    track(copy);
    if (face.material->shading == kShadingFlat) {
        subtractOne(copy->litColour);
    } else {
        for (uint32_t i = 0; i < copy->cornerCount; ++i) {
            subtractOne(copy->corners[i]->vertex->colour);
        }
    }
    for (uint32_t i = 0; i < copy->cornerCount; ++i) {
        copy->corners[i]->vertex->inverseDepth += kOverbrightDepthBias;
    }
    copy->next = overbright_;
    overbright_ = copy;
}

// Clips a face that has vertices outside the view. A copy that is replaced by its clipped
// copy, or clipped away, goes back to the pools here.
static Face* clippedFace(Face* face, uint32_t common) {
    const Camera* camera = currentScene ? currentScene->currentCamera : nullptr;
    Face* clipped = nullptr;
    // With every corner beyond the same edge, or behind, nothing of the face is left.
    if (camera && common == 0) {
        clipped = clipFace(enginePools(), *face, *camera, projectionViewOf(*currentScene));
    }
    if (clipped != face && (face->stateFlags & kFaceIsCopy)) releaseCopyFace(enginePools(), face);
    return clipped;
}

// The face itself when all its vertices lie inside the view (nearly every face), else
// the clipped face.
static inline Face* clippedForSubmission(Face* face) {
    // flags gathers the edges that at least one corner is beyond, common those that all corners
    // are beyond. Corners flagged 1, 1 and 3 give common 1 and the face is dropped; 1, 2 and 0
    // give common 0 and it is clipped.
    uint32_t flags = 0;
    uint32_t common = ~0u;
    for (uint32_t i = 0; i < face->cornerCount; ++i) {
        const uint32_t vertexFlags = face->corners[i]->vertex->clipFlags;
        flags |= vertexFlags;
        common &= vertexFlags;
    }
    return flags == 0 ? face : clippedFace(face, common);
}

Face* Renderer::submitFace(Face* face) {
    Material& material = *face->material;
    if (!material.bucket) registerMaterial(material);
    // Read before clipping, which may hand a copy back to the pools; after that, original serves
    // only for comparing addresses.
    const bool wasCopy = face->stateFlags & kFaceIsCopy;
    Face* original = face;
    face = clippedForSubmission(face);
    if (!face) return nullptr;
    RenderBucket& bucket = *material.bucket;
    // Tested before track(), since a face dropped here is released at once and would otherwise be
    // released again by releaseFrame.
    if (isTransparentMode(bucket.blendMode) && sortedCount_ == sortedCapacity_) {
        // The sorted array is full: the face is not drawn this frame.
        if (face != original || wasCopy) releaseCopyFace(enginePools(), face);
        return nullptr;
    }
    if (face != original || wasCopy) track(face);
    if (material.overbright == 1 && needsOverbrightCopy(*face, material.shading)) {
        makeOverbrightCopy(*face);
    }
    if (isTransparentMode(bucket.blendMode)) {
        // The key is the depth of the nearest corner: depths 12, 8 and 30 give 8.
        float key = kNoVertexKey;
        for (uint32_t i = 0; i < face->cornerCount; ++i) {
            key = std::min(key, face->corners[i]->vertex->depth);
        }
        sorted_[sortedCount_++] = {key, face};
    } else {
        queueBucket(bucket);
        // New faces go to the front, so a bucket draws its faces in reverse order of submission.
        face->next = bucket.polygons;
        bucket.polygons = face;
    }
    return face;
}

void Renderer::submitMesh(const MeshFaces& mesh) {
    Face* const faces = mesh.faces;
    const uint32_t* corner = mesh.faceVertices;
    const uint8_t* const marks = mesh.vertexMarks;
    const Material* material = nullptr;
    RenderBucket* bucket = nullptr;
    bool sorted = false;          // the material's faces go through submitFace
    uint8_t vertexOverbright = 0; // kMarkLightAbove1 for Gouraud overbright materials
    bool faceOverbright = false;  // flat overbright materials
    const size_t count = mesh.count;
    // The corner indices advance in the loop header, so they stay in step with the faces when one
    // is skipped.
    for (size_t f = 0; f < count; ++f, corner += kMeshFaceCorners) {
        Face& face = faces[f];
        if (face.stateFlags & kFaceTurnedAway) continue;
        if (face.material != material) {
            material = face.material;
            if (!material->bucket) registerMaterial(*face.material);
            bucket = material->bucket;
            sorted = isTransparentMode(bucket->blendMode);
            const bool overbright = material->overbright == 1;
            vertexOverbright =
                overbright && material->shading == kShadingGouraud ? kMarkLightAbove1 : 0;
            faceOverbright = overbright && material->shading == kShadingFlat;
        }
        const uint8_t mark = marks[corner[0]] | marks[corner[1]] | marks[corner[2]];
        if (sorted | ((mark & kMarkClipFlags) != 0)) {
            // Every corner beyond the same edge, or behind: nothing of the face is left.
            if (marks[corner[0]] & marks[corner[1]] & marks[corner[2]] & kMarkClipFlags) continue;
            submitFace(&face);
            continue;
        }
        // The mask is 0 unless the material is overbright with Gouraud shading, so one AND settles
        // the vertex test for the other materials.
        if ((mark & vertexOverbright) || (faceOverbright && hasLightAbove1(face.litColour))) {
            makeOverbrightCopy(face);
        }
        if (!bucket->queued) queueBucket(*bucket);
        face.next = bucket->polygons;
        bucket->polygons = &face;
    }
}

void Renderer::submitEdges(Face* face) {
    Material& material = *face->material;
    if (!material.bucket) registerMaterial(material);
    const bool wasCopy = face->stateFlags & kFaceIsCopy;
    Face* original = face;
    face = clippedForSubmission(face);
    if (!face) return;
    // Tracked before the test for flagged edges, so a copy without any is still released with the
    // frame.
    if (face != original || wasCopy) track(face);
    if (face->edgeFlags == 0) return;
    Face*& list = lines_[lineListOf(material.blendMode)];
    // Face::next also links the bucket lists, so one record cannot be on a bucket list and a line
    // list in the same frame; copyFace gives a second record.
    face->next = list;
    list = face;
}

// Once the copies are back in the pools, the lists may still point to them, so the list heads are
// cleared in the same call. nextInPass needs no reset, because queueBucket overwrites it.
void Renderer::releaseFrame() {
    for (Face* copy : copies_)
        releaseCopyFace(enginePools(), copy);
    copies_.clear();
    for (RenderBucket* bucket = buckets_; bucket; bucket = bucket->next) {
        bucket->polygons = nullptr;
        bucket->queued = 0;
    }
    untextured_ = textured_ = holes_ = twoTextures_ = nullptr;
    overbright_ = nullptr;
    for (Face*& list : lines_)
        list = nullptr;
    sortedCount_ = 0;
}

void Renderer::pushViewport() {
    SavedViewState* saved = enginePools().takeSavedView();
    saved->state = view_;
    saved->next = savedViews_;
    savedViews_ = saved;
}

void Renderer::popViewport() {
    SavedViewState* saved = savedViews_;
    if (!saved) return;
    view_ = saved->state;
    savedViews_ = saved->next;
    enginePools().releaseSavedView(saved);
}
