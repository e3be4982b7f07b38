#pragma once

// Draws the frame's faces in material buckets with a fixed pass order and fixed OpenGL
// state, and offers immediate drawing (a batch per material, screen quads, lines) to the
// 2D layer and the effects. Every OpenGL call goes through the frame's GL table (frameGl),
// which each public call that sends GL takes once at its start.

#include "engine/mesh.h"
#include "engine/render_bucket.h"
#include "engine/sorted_batches.h"
#include "engine/vertex_batch.h"
#include "engine/viewport.h"
#include "platform/frame.h"
#include "platform/gl_table.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Material;
struct ScreenQuad;

// Edge-line lists by blend mode.
enum LineList : int { kLinesOpaque = 0, kLinesAdditive = 1, kLinesSubtractive = 2, kLineListCount };

// The faces of one mesh (3 corners each) with the vertex indices of their corners and the
// marks of the mesh's projected vertices (projectVertices).
struct MeshFaces {
    Face* faces;
    size_t count;
    const uint32_t* faceVertices;
    const uint8_t* vertexMarks;
};

constexpr uint32_t kSortedCapacity = 3500;
constexpr int kQuadCorners = 4;

class Renderer {
  public:
    Renderer(uint32_t sortedCapacity, int screenWidth, int screenHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Moves the material to the bucket of its current state, making one if needed.
    void registerMaterial(Material& material);

    // Queues a face for this frame's passes; returns the face queued (a clipped copy when
    // clipping changed it) or none.
    Face* submitFace(Face* face);
    // submitFace for every face of the mesh not turned away, in order; faces inside the view
    // in opaque buckets are queued right here.
    void submitMesh(const MeshFaces& mesh);
    // Queues a face's flagged edges on the line list of its material's blend mode.
    void submitEdges(Face* face);
    // A copy of `face` with its own corner and vertex copies; submitFace or submitEdges take
    // it over and release it with the frame.
    Face* copyFace(const Face& face);
    // Draws everything queued, then releaseFrame() returns this frame's copies to the pools.
    void flush();
    void releaseFrame();

    void pushViewport();
    void setViewState(const ViewState& state) { view_ = state; }
    void popViewport();
    const ViewState& viewState() const { return view_; }
    ViewState& viewState() { return view_; }
    const Viewport& viewport() const { return view_.viewport; }

    // Immediate interface; each batch is closed by endBatch().
    void beginMaterial(Material& material, int depthWrite, int depthTest);
    void drawQuad(const float positions[kQuadCorners][3], const float colours[kQuadCorners][4],
                  const float textureCoordinates[kQuadCorners][4]);
    void drawQuad(const ScreenQuad& quad);
    void endBatch();
    void beginLines(int32_t blendMode, int depthWrite, int depthTest);
    void drawLine3D(Vertex& a, Vertex& b, const float colours[2][4]);
    void drawLine2D(const float p[2], const float q[2], const float colours[2][4]);

    // Inspection for tests and tools.
    uint32_t sortedCount() const { return sortedCount_; }
    uint32_t sortedCapacity() const { return sortedCapacity_; }
    RenderBucket* buckets() const { return buckets_; }
    Face* overbrightList() const { return overbright_; }
    Face* lineList(int which) const { return lines_[which]; }

  private:
    // Takes the frame's GL table for the calls that follow.
    void takeFrameGl() { gl_ = &frameGl(); }
    // Puts GL back to the state every pass starts from.
    void resetState();
    void releaseBucketUse(Material& material);
    void queueBucket(RenderBucket& bucket);
    void applyBucketState(const RenderBucket& bucket);
    void setUnitTwoEnvironment(int32_t texture2Mode);
    void setBlendFunction(int32_t blendMode);
    void switchSortedBucket(const RenderBucket& from, const RenderBucket& to);
    void drawPassList(RenderBucket* list);
    void drawSorted();
    void drawOverbright();
    void drawLineList(Face* list);
    // Puts a copy of a face that carries light above 1.0 on the overbright list.
    void makeOverbrightCopy(const Face& face);
    void track(Face* copy);

    // Emitters: a face as triangles (0, i, i + 1) into the open batch of GL_TRIANGLES.
    void emitColoured(const Face& face);
    void emitColouredList(const Face* list); // linked through Face::next
    void emitTextured(const Face& face);
    void emitTwoTextures(const Face& face);
    void emitEdges(const Face& face);
    void sendFaceColour(const Face& face);
    // Gouraud: material colour × vertex colour.
    void sendVertexColour(const Material& material, const Vertex& vertex);

    const GlTable* gl_; // the frame's table, as the last public call took it
    VertexBatch batch_; // the open primitive batch, drawn at its end
    RenderBucket* buckets_ = nullptr;
    RenderBucket* untextured_ = nullptr;
    RenderBucket* textured_ = nullptr;
    RenderBucket* holes_ = nullptr;
    RenderBucket* twoTextures_ = nullptr;
    Face* overbright_ = nullptr;
    Face* lines_[kLineListCount] = {};
    SortedFace* sorted_;
    uint32_t sortedCapacity_;
    SortedBatches sortedBatches_;
    uint32_t sortedCount_ = 0;
    Material* batchMaterial_ = nullptr;
    Face quad_;
    Corner quadCorners_[kQuadCorners];
    Corner* quadCornerList_[kQuadCorners];
    Vertex quadVertices_[kQuadCorners];
    SavedViewState* savedViews_ = nullptr;
    ViewState view_;
    std::vector<Face*> copies_; // every copy made this frame, released by releaseFrame()
};
