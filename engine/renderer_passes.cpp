// The Renderer's passes: bucket state, the fixed pass order and the emitters.

#include "engine/renderer.h"

#include "engine/material.h"
#include "engine/texture_name.h"

#include <algorithm>
#include <cmath>

namespace {

// Twice the overbright bias of 1/65536, so a face's edges lie in front of both the face and its
// overbright copy.
constexpr float kEdgeDepthBias = 1.0f / 32768.0f;

// Modulate for Multiply, InverseMultiply and Alpha; every other mode adds the second
// texture.
GLint unitTwoEnvironment(int32_t texture2Mode) {
    const bool modulate = texture2Mode == kBlendMultiply || texture2Mode == kBlendInverseMultiply ||
                          texture2Mode == kBlendAlpha;
    return modulate ? GL_MODULATE : GL_ADD;
}

// NaN keys sort as the nearest, so the order stays a strict weak ordering.
float sortableKey(float key) { return std::isnan(key) ? -INFINITY : key; }

// The colour material colour × colour, channel by channel.
inline void sendModulated(VertexBatch& batch, const Rgba& m, const Rgba& c) {
    batch.colour(m.r * c.r, m.g * c.g, m.b * c.b, m.a * c.a);
}

// A textured corner: its screen position and z = −1 times its depth, with w = depth. GL divides
// back to the position and to −1/depth, the z every other emitter sends, and interpolates the
// texture in perspective.
inline void sendTexturedVertex(VertexBatch& batch, const Vertex& v) {
    // At screen (100, 50) and depth 4 this sends (400, 200, -1, 4), which divides back to (100,
    // 50, -0.25).
    const GLfloat position[4] = {v.screenX * v.depth, v.screenY * v.depth, -1.0f, v.depth};
    batch.vertex4(position);
}

bool sameBucketKey(const RenderBucket& a, const RenderBucket& b) {
    return a.texture1 == b.texture1 && a.blendMode == b.blendMode && a.texture2 == b.texture2 &&
           a.texture2Mode == b.texture2Mode;
}

} // namespace

// Sets the function only and does not switch GL_BLEND. With 0.8 on the screen and a source of
// 0.25, Multiply leaves 0.2 and InverseMultiply 0.6. A mode without a case keeps the current
// function, which is why applyBucketState and beginLines handle kBlendDestAdd themselves.
void Renderer::setBlendFunction(int32_t blendMode) {
    switch (blendMode) {
    case kBlendAdd:
        gl_->blendFunc(GL_ONE, GL_ONE);
        break;
    case kBlendMultiply:
        gl_->blendFunc(GL_ZERO, GL_SRC_COLOR);
        break;
    case kBlendAlphaAdd:
        gl_->blendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case kBlendInverseMultiply:
        gl_->blendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
        break;
    case kBlendAlpha:
        gl_->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    default:
        break;
    }
}

void Renderer::setUnitTwoEnvironment(int32_t texture2Mode) {
    // The environment belongs to the active texture unit, so the caller must have selected unit 1
    // first.
    gl_->texEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, unitTwoEnvironment(texture2Mode));
}

// Serves material batches and the first sorted bucket. Except for kBlendDestAdd it sets the blend
// function but leaves GL_BLEND to the caller.
void Renderer::applyBucketState(const RenderBucket& bucket) {
    if (!bucket.texture1 && !bucket.texture2) {
        gl_->activeTexture(GL_TEXTURE0_ARB);
        gl_->disable(GL_TEXTURE_2D);
        gl_->activeTexture(GL_TEXTURE1_ARB);
        gl_->disable(GL_TEXTURE_2D);
    } else {
        if (bucket.texture1) {
            gl_->activeTexture(GL_TEXTURE0_ARB);
            gl_->bindTexture(GL_TEXTURE_2D, textureName(bucket.texture1));
            gl_->enable(GL_TEXTURE_2D);
        }
        gl_->activeTexture(GL_TEXTURE1_ARB);
        if (bucket.texture2) {
            gl_->enable(GL_TEXTURE_2D);
            gl_->bindTexture(GL_TEXTURE_2D, textureName(bucket.texture2));
            setUnitTwoEnvironment(bucket.texture2Mode);
        } else {
            gl_->disable(GL_TEXTURE_2D);
        }
        gl_->activeTexture(GL_TEXTURE0_ARB);
    }
    if (bucket.blendMode == kBlendDestAdd) {
        gl_->enable(GL_BLEND);
        gl_->blendFunc(GL_DST_COLOR, GL_ONE);
    } else {
        setBlendFunction(bucket.blendMode);
    }
}

// flush starts from this state and endBatch returns to it. The alpha reference is read from the
// view here, so a changed view counts from the next reset. Unit 1 stays selected, so later code
// has to select its unit before touching textures.
void Renderer::resetState() {
    gl_->activeTexture(GL_TEXTURE0_ARB);
    gl_->disable(GL_TEXTURE_2D);
    gl_->activeTexture(GL_TEXTURE1_ARB);
    gl_->disable(GL_TEXTURE_2D);
    gl_->disable(GL_BLEND);
    gl_->depthMask(GL_TRUE);
    gl_->enable(GL_DEPTH_TEST);
    gl_->alphaFunc(GL_GREATER, view_.alphaReference);
    gl_->disable(GL_ALPHA_TEST);
}

// --- colours ------------------------------------------------------------------------------

void Renderer::sendFaceColour(const Face& face) {
    // One colour holds for the vertices that follow, so flat and unlit faces send it once here.
    // Gouraud faces send none, because the emitters send one before each vertex.
    const Material& m = *face.material;
    if (m.shading == kShadingFlat) {
        const Rgba& lit = face.litColour;
        batch_.colour(m.colour.r * lit.r, m.colour.g * lit.g, m.colour.b * lit.b,
                      m.colour.a * lit.a);
    } else if (m.shading != kShadingGouraud) {
        batch_.colour(m.colour.r, m.colour.g, m.colour.b, m.colour.a);
    }
}

void Renderer::sendVertexColour(const Material& m, const Vertex& vertex) {
    sendModulated(batch_, m.colour, vertex.colour);
}

// --- emitters -----------------------------------------------------------------------------

// Calls `emit(corner)` for the triangles (0, i, i + 1) of the face; a mesh face is one
// triangle.
template <typename Emit> inline void forEachTriangleCorner(const Face& face, Emit emit) {
    Corner* const* corners = face.corners;
    const uint32_t count = face.cornerCount;
    if (count == kMeshFaceCorners) {
        emit(*corners[0]);
        emit(*corners[1]);
        emit(*corners[2]);
        return;
    }
    // Five corners give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), which cover the polygon
    // if it is convex. Fewer than three give none; testing i + 1 < count rather than i < count - 1
    // keeps a count of 0 from wrapping round.
    for (uint32_t i = 1; i + 1 < count; ++i) {
        emit(*corners[0]);
        emit(*corners[i]);
        emit(*corners[i + 1]);
    }
}

namespace {

// The hottest emitter, for faces one after another: a material's colour and shading are read
// again only when the material changes.
class ColouredEmitter {
  public:
    explicit ColouredEmitter(VertexBatch& batch) : batch_(batch) {}

    void operator()(const Face& face) {
        // The material is compared by address and its colour and shading are copied, so a change
        // to it during the emitter's life would go unnoticed. Each emitter here lives for one
        // face, list or pass.
        if (face.material != material_) use(*face.material);
        if (shading_ == kShadingGouraud) {
            forEachTriangleCorner(face, [this](const Corner& corner) { sendLitVertex(corner); });
            return;
        }
        // The colour is sent for each face even when the material stays the same, since textured
        // faces may come in between in the sorted pass.
        if (shading_ == kShadingFlat) {
            sendModulated(batch_, colour_, face.litColour);
        } else {
            batch_.colour(colour_.r, colour_.g, colour_.b, colour_.a);
        }
        forEachTriangleCorner(face, [this](const Corner& corner) { sendVertex(corner); });
    }

  private:
    void sendVertex(const Corner& corner) const {
        const Vertex& v = *corner.vertex;
        batch_.vertex(v.screenX, v.screenY, -v.inverseDepth);
    }
    // Gouraud: material colour × vertex colour.
    void sendLitVertex(const Corner& corner) const {
        const Vertex& v = *corner.vertex;
        sendModulated(batch_, colour_, v.colour);
        batch_.vertex(v.screenX, v.screenY, -v.inverseDepth);
    }
    void use(const Material& material) {
        material_ = &material;
        colour_ = material.colour;
        shading_ = material.shading;
    }

    VertexBatch& batch_;
    const Material* material_ = nullptr;
    Rgba colour_{};
    int32_t shading_ = kShadingUnlit;
};

} // namespace

void Renderer::emitColoured(const Face& face) {
    ColouredEmitter emit(batch_);
    emit(face);
}

void Renderer::emitColouredList(const Face* list) {
    ColouredEmitter emit(batch_);
    for (const Face* face = list; face; face = face->next)
        emit(*face);
}

void Renderer::emitTextured(const Face& face) {
    const Material& m = *face.material;
    const bool perVertex = m.shading == kShadingGouraud;
    sendFaceColour(face);
    forEachTriangleCorner(face, [this, &m, perVertex](const Corner& corner) {
        const Vertex& v = *corner.vertex;
        // Colour and texture coordinates go out before the position, as a vertex takes the values
        // current when it is sent.
        if (perVertex) sendVertexColour(m, v);
        // The scale is applied before the offset: u 0.5 with scale 2 and offset 0.25 gives 1.25.
        const GLfloat uv[2] = {m.texture1Scale[0] * corner.u1 + m.texture1Offset[0],
                               m.texture1Scale[1] * corner.v1 + m.texture1Offset[1]};
        batch_.texCoord(0, uv[0], uv[1]);
        sendTexturedVertex(batch_, v);
    });
}

void Renderer::emitTwoTextures(const Face& face) {
    const Material& m = *face.material;
    const bool perVertex = m.shading == kShadingGouraud;
    sendFaceColour(face);
    forEachTriangleCorner(face, [this, &m, perVertex](const Corner& corner) {
        const Vertex& v = *corner.vertex;
        if (perVertex) sendVertexColour(m, v);
        batch_.texCoord(0, m.texture1Scale[0] * corner.u1 + m.texture1Offset[0],
                        m.texture1Scale[1] * corner.v1 + m.texture1Offset[1]);
        // The second unit has its own corner coordinates, scale and offset, so the two textures
        // are placed independently on the same triangles.
        batch_.texCoord(1, m.texture2Scale[0] * corner.u2 + m.texture2Offset[0],
                        m.texture2Scale[1] * corner.v2 + m.texture2Offset[1]);
        sendTexturedVertex(batch_, v);
    });
}

void Renderer::emitEdges(const Face& face) {
    const Material& m = *face.material;
    const bool perVertex = m.shading == kShadingGouraud;
    sendFaceColour(face);
    for (uint32_t i = 0; i < face.cornerCount; ++i) {
        // Bit i stands for the edge from corner i to the next, and the last corner joins back to
        // corner 0. On a face with four corners, flags of 9 draw the edges 0 to 1 and 3 to 0.
        if (!(face.edgeFlags >> i & 1u)) continue;
        const Vertex* ends[2] = {face.corners[i]->vertex,
                                 face.corners[i + 1 == face.cornerCount ? 0 : i + 1]->vertex};
        for (const Vertex* v : ends) {
            if (perVertex) sendVertexColour(m, *v);
            batch_.vertex(v->screenX, v->screenY, -v->inverseDepth - kEdgeDepthBias);
        }
    }
}

// --- passes -------------------------------------------------------------------------------

void Renderer::drawPassList(RenderBucket* list) {
    // Binds textures but neither enables units nor chooses blending; flush sets those for the list
    // as a whole. Each bucket gets its own batch, closed before the next bind, because the batch
    // is drawn with the textures bound at its end.
    for (RenderBucket* bucket = list; bucket; bucket = bucket->nextInPass) {
        if (bucket->texture1) {
            gl_->activeTexture(GL_TEXTURE0_ARB);
            gl_->bindTexture(GL_TEXTURE_2D, textureName(bucket->texture1));
        }
        if (bucket->texture2) {
            gl_->activeTexture(GL_TEXTURE1_ARB);
            gl_->bindTexture(GL_TEXTURE_2D, textureName(bucket->texture2));
            setUnitTwoEnvironment(bucket->texture2Mode);
        }
        batch_.begin(GL_TRIANGLES);
        if (bucket->texture1 && bucket->texture2) {
            for (const Face* face = bucket->polygons; face; face = face->next)
                emitTwoTextures(*face);
        } else if (bucket->texture1) {
            for (const Face* face = bucket->polygons; face; face = face->next)
                emitTextured(*face);
        } else {
            emitColouredList(bucket->polygons);
        }
        batch_.end(*gl_);
    }
}

// The open batch is drawn first, so that its faces still get the old state. Unit 0 then needs an
// enable or disable only when one bucket has a first texture and the other has none.
void Renderer::switchSortedBucket(const RenderBucket& from, const RenderBucket& to) {
    batch_.end(*gl_);
    if (to.texture1 && from.texture1) {
        gl_->activeTexture(GL_TEXTURE0_ARB);
        gl_->bindTexture(GL_TEXTURE_2D, textureName(to.texture1));
    } else if (to.texture1) {
        gl_->activeTexture(GL_TEXTURE0_ARB);
        gl_->enable(GL_TEXTURE_2D);
        gl_->bindTexture(GL_TEXTURE_2D, textureName(to.texture1));
    } else if (from.texture1) {
        gl_->activeTexture(GL_TEXTURE0_ARB);
        gl_->disable(GL_TEXTURE_2D);
    }
    setBlendFunction(to.blendMode);
    batch_.begin(GL_TRIANGLES);
}

void Renderer::drawSorted() {
    if (sortedCount_ == 0) return;
    // Puts the farthest first, so nearer faces blend over what lies behind them: keys 3, 9 and 5
    // are sorted to 9, 5, 3. Faces with equal keys have no fixed order, since std::sort is not
    // stable.
    if (view_.sortTransparent == 1) {
        std::sort(sorted_, sorted_ + sortedCount_, [](const SortedFace& a, const SortedFace& b) {
            return sortableKey(a.key) > sortableKey(b.key);
        });
    }
    sortedBatches_.order(sorted_, sortedCount_);
    // Read after the ordering, so the state set up here is that of the face in fact drawn first.
    const RenderBucket* previous = sorted_[0].face->material->bucket;
    applyBucketState(*previous);
    ColouredEmitter coloured(batch_);
    batch_.begin(GL_TRIANGLES);
    for (uint32_t i = 0; i < sortedCount_; ++i) {
        const Face& face = *sorted_[i].face;
        const RenderBucket* bucket = face.material->bucket;
        if (!sameBucketKey(*bucket, *previous)) switchSortedBucket(*previous, *bucket);
        previous = bucket;
        if (bucket->texture1 && !bucket->texture2) {
            emitTextured(face);
        } else {
            coloured(face);
        }
    }
    batch_.end(*gl_);
}

void Renderer::drawOverbright() {
    if (!overbright_) return;
    // The sorted pass may leave textures and another blend function set, so both are set again.
    // The copies add what was cut off at 1.0: light of 1.5 on a white material with alpha 1 adds
    // 0.5.
    gl_->activeTexture(GL_TEXTURE0_ARB);
    gl_->disable(GL_TEXTURE_2D);
    gl_->activeTexture(GL_TEXTURE1_ARB);
    gl_->disable(GL_TEXTURE_2D);
    gl_->enable(GL_BLEND);
    gl_->blendFunc(GL_SRC_ALPHA, GL_ONE);
    batch_.begin(GL_TRIANGLES);
    emitColouredList(overbright_);
    batch_.end(*gl_);
}

void Renderer::drawLineList(Face* list) {
    batch_.begin(GL_LINES);
    for (const Face* face = list; face; face = face->next)
        emitEdges(*face);
    batch_.end(*gl_);
}

// Draws but clears nothing: faces stay queued until releaseFrame, also when frames are hidden and
// this returns early.
void Renderer::flush() {
    // a hidden frame's passes would only send GL calls nowhere
    if (framesHidden()) return;
    takeFrameGl();
    resetState();
    gl_->disable(GL_BLEND);
    drawPassList(untextured_);
    // The opaque passes build on each other's state: unit 0 goes on for the textured list, the
    // alpha test for the holes, unit 1 for two textures. Moving a pass means setting its state
    // anew.
    gl_->activeTexture(GL_TEXTURE0_ARB);
    gl_->enable(GL_TEXTURE_2D);
    drawPassList(textured_);
    gl_->enable(GL_ALPHA_TEST);
    drawPassList(holes_);
    gl_->disable(GL_ALPHA_TEST);
    gl_->activeTexture(GL_TEXTURE1_ARB);
    gl_->enable(GL_TEXTURE_2D);
    drawPassList(twoTextures_);
    gl_->enable(GL_BLEND);
    // Transparent faces are still tested against the depth of the opaque ones but write none, so
    // they cannot hide one another.
    gl_->depthMask(GL_FALSE);
    drawSorted();
    drawOverbright();
    // Needed even after drawOverbright, which returns without touching the textures when its list
    // is empty.
    gl_->activeTexture(GL_TEXTURE0_ARB);
    gl_->disable(GL_TEXTURE_2D);
    gl_->activeTexture(GL_TEXTURE1_ARB);
    gl_->disable(GL_TEXTURE_2D);
    if (lines_[kLinesOpaque]) {
        gl_->disable(GL_BLEND);
        drawLineList(lines_[kLinesOpaque]);
    }
    if (lines_[kLinesAdditive]) {
        gl_->enable(GL_BLEND);
        gl_->blendFunc(GL_SRC_ALPHA, GL_ONE);
        drawLineList(lines_[kLinesAdditive]);
    }
    if (lines_[kLinesSubtractive]) {
        gl_->enable(GL_BLEND);
        gl_->blendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
        drawLineList(lines_[kLinesSubtractive]);
    }
    // Depth writes come back on, as clearing the depth buffer also obeys the mask.
    gl_->depthMask(GL_TRUE);
}
