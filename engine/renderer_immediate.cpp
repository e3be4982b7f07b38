// The Renderer's immediate interface: material batches of screen quads, and lines.

#include "engine/renderer.h"

#include "engine/clipping.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/polygon_copies.h"
#include "engine/projection.h"
#include "engine/scene.h"
#include "engine/screen_quad.h"

namespace {

// The z of 2D lines: just in front of everything at the far end of the depth range.
constexpr float kLine2DDepth = -3.0f / 65536.0f;

// OpenGL writes no depth while the depth test is disabled, so depthWrite has an effect only
// together with depthTest.
void setDepthState(const GlTable& gl, int depthWrite, int depthTest) {
    gl.depthMask(depthWrite != 0 ? GL_TRUE : GL_FALSE);
    if (depthTest != 0) {
        gl.enable(GL_DEPTH_TEST);
    } else {
        gl.disable(GL_DEPTH_TEST);
    }
}

uint32_t viewportFlags(float x, float y, const Viewport& v) {
    return screenClipFlags(x, y, v.centreX, v.centreY, v.scaleX, v.scaleY);
}

} // namespace

// Sets the state first and then opens the batch. The batch is drawn at its end with the state in
// force by then, so nothing may change that state before endBatch.
void Renderer::beginMaterial(Material& material, int depthWrite, int depthTest) {
    if (!material.bucket) registerMaterial(material);
    takeFrameGl();
    setDepthState(*gl_, depthWrite, depthTest);
    if (isTransparentMode(material.bucket->blendMode)) {
        gl_->enable(GL_BLEND);
    } else {
        gl_->disable(GL_BLEND);
    }
    applyBucketState(*material.bucket);
    batchMaterial_ = &material;
    batch_.begin(GL_TRIANGLES);
}

void Renderer::drawQuad(const float positions[kQuadCorners][3],
                        const float colours[kQuadCorners][4],
                        const float textureCoordinates[kQuadCorners][4]) {
    // a hidden frame's quad would only send GL calls nowhere
    if (!batchMaterial_ || framesHidden()) return;
    takeFrameGl();
    const Viewport& v = view_.viewport;
    uint32_t flags = 0;
    for (int i = 0; i < kQuadCorners; ++i) {
        Corner& corner = quadCorners_[i];
        corner.u1 = textureCoordinates[i][0];
        corner.v1 = textureCoordinates[i][1];
        corner.u2 = textureCoordinates[i][2];
        corner.v2 = textureCoordinates[i][3];
        Vertex& vertex = quadVertices_[i];
        vertex.colour = {colours[i][0], colours[i][1], colours[i][2], colours[i][3]};
        // Positions run from 0 to 1 across the viewport, with y flipped. With centre (320, 240),
        // scale (320, 240), right 640 and bottom 480, the point (0.25, 0.25) lands on x = 0 + 640
        // × 0.25 = 160 and y = 0.75 × 480 + 0 = 360.
        vertex.screenX = (v.centreX - v.scaleX) + static_cast<float>(v.right) * positions[i][0];
        vertex.screenY =
            (1.0f - positions[i][1]) * static_cast<float>(v.bottom) + (v.centreY - v.scaleY);
        vertex.depth = positions[i][2];
        // The coloured emitter sends the inverse and the textured ones use the depth itself, so
        // both are set. A quad's z must not be 0.
        vertex.inverseDepth = 1.0f / vertex.depth;
        vertex.clipFlags = viewportFlags(vertex.screenX, vertex.screenY, v);
        flags |= vertex.clipFlags;
    }
    quad_.material = batchMaterial_;
    Face* face = &quad_;
    // The clipped quad is a pool copy that is released below, once its values are in the batch,
    // and is not tracked for releaseFrame.
    if (flags) {
        face = clipQuadToViewport(enginePools(), quad_, v);
        if (!face) return;
    }
    const RenderBucket& bucket = *batchMaterial_->bucket;
    if (bucket.texture1 && bucket.texture2) {
        emitTwoTextures(*face);
    } else if (bucket.texture1) {
        emitTextured(*face);
    } else {
        emitColoured(*face);
    }
    if (face != &quad_) releaseCopyFace(enginePools(), face);
}

void Renderer::drawQuad(const ScreenQuad& quad) {
    drawQuad(quad.positions, quad.colours, quad.textureCoordinates);
}

// Closes material and line batches alike. The batch must be drawn before resetState, which would
// otherwise take away its textures and blending.
void Renderer::endBatch() {
    takeFrameGl();
    batch_.end(*gl_);
    resetState();
}

// Touches no texture state: resetState and the end of flush leave both units disabled, which the
// lines rely on.
void Renderer::beginLines(int32_t blendMode, int depthWrite, int depthTest) {
    takeFrameGl();
    setDepthState(*gl_, depthWrite, depthTest);
    // Every mode from Add on blends (the alpha-tested hole and the unnamed 2 do not).
    if (blendMode >= kBlendAdd && blendMode <= kBlendDestAdd) {
        gl_->enable(GL_BLEND);
        // setBlendFunction has no case for this mode, so its function is set here.
        if (blendMode == kBlendDestAdd) {
            gl_->blendFunc(GL_DST_COLOR, GL_ONE);
        } else {
            setBlendFunction(blendMode);
        }
    }
    batch_.begin(GL_LINES);
}

void Renderer::drawLine3D(Vertex& a, Vertex& b, const float colours[2][4]) {
    if (!currentScene || !currentScene->currentCamera) return;
    takeFrameGl();
    const ProjectionView view = projectionViewOf(*currentScene);
    // Projects in place, so the caller's vertices get new screen fields and clip flags.
    projectVertex(view, a);
    projectVertex(view, b);
    if ((a.clipFlags | b.clipFlags) == 0) {
        batch_.colour(colours[0]);
        batch_.vertex(a.screenX, a.screenY, -a.inverseDepth);
        batch_.colour(colours[1]);
        batch_.vertex(b.screenX, b.screenY, -b.inverseDepth);
        return;
    }
    const Rgba ca{colours[0][0], colours[0][1], colours[0][2], colours[0][3]};
    const Rgba cb{colours[1][0], colours[1][1], colours[1][2], colours[1][3]};
    LinePoint p, q;
    // Clipping works on the world positions and carries the colours along. Its z is sent
    // unchanged, so unlike inverseDepth it has to come with the sign already turned.
    if (!clipLine3D(a.world, b.world, ca, cb, *currentScene->currentCamera, view, p, q)) return;
    batch_.colour(&p.colour.r);
    batch_.vertex(p.x, p.y, p.z);
    batch_.colour(&q.colour.r);
    batch_.vertex(q.x, q.y, q.z);
}

void Renderer::drawLine2D(const float p[2], const float q[2], const float colours[2][4]) {
    takeFrameGl();
    const Viewport& v = view_.viewport;
    LinePoint ends[2];
    const float* points[2] = {p, q};
    uint32_t flags = 0;
    for (int i = 0; i < 2; ++i) {
        ends[i].x = (v.centreX - v.scaleX) + static_cast<float>(v.right) * points[i][0];
        ends[i].y = (1.0f - points[i][1]) * static_cast<float>(v.bottom) + (v.centreY - v.scaleY);
        ends[i].z = kLine2DDepth;
        ends[i].colour = {colours[i][0], colours[i][1], colours[i][2], colours[i][3]};
        flags |= viewportFlags(ends[i].x, ends[i].y, v);
    }
    // Lines wholly inside skip the clipping; false from it means that there is nothing to draw.
    if (flags && !clipLine2D(ends[0], ends[1], v)) return;
    for (const LinePoint& end : ends) {
        batch_.colour(&end.colour.r);
        batch_.vertex(end.x, end.y, end.z);
    }
}
