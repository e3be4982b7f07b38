#pragma once

// The renderer's vertices for one primitive batch, sent to GL as client vertex arrays in one
// draw call instead of one call per vertex. It takes the attributes as immediate mode would:
// a colour or texture coordinate holds for every later vertex until the next one, across
// batches too, and a batch draws with arrays only for the attributes it was given (the others
// keep GL's current value).

#include "platform/gl_table.h"

#include <cstdint>
#include <vector>

class VertexBatch {
  public:
    static constexpr int kTextureUnits = 2;

    VertexBatch();

    void begin(GLenum mode);
    void colour(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
        current_.colour[0] = r;
        current_.colour[1] = g;
        current_.colour[2] = b;
        current_.colour[3] = a;
        given_ |= kColour;
    }
    void colour(const GLfloat rgba[4]) { colour(rgba[0], rgba[1], rgba[2], rgba[3]); }
    // Unit 0 or 1.
    void texCoord(int unit, GLfloat u, GLfloat v) {
        current_.uv[unit][0] = u;
        current_.uv[unit][1] = v;
        given_ |= kUnitBit << unit;
    }
    // A vertex at (x, y, z, 1).
    void vertex(GLfloat x, GLfloat y, GLfloat z) {
        current_.position[0] = x;
        current_.position[1] = y;
        current_.position[2] = z;
        current_.position[3] = 1.0f;
        vertices_.push_back(current_);
    }
    // A vertex with its own w.
    void vertex4(const GLfloat position[4]) {
        current_.position[0] = position[0];
        current_.position[1] = position[1];
        current_.position[2] = position[2];
        current_.position[3] = position[3];
        vertices_.push_back(current_);
        withW_ = true;
    }
    // Draws the batch's vertices through `gl`; a batch without vertices sends nothing.
    void end(const GlTable& gl);

  private:
    struct Attributes {
        GLfloat position[4];
        GLfloat colour[4];
        GLfloat uv[kTextureUnits][2];
    };
    static constexpr uint32_t kColour = 1;
    static constexpr uint32_t kUnitBit = 2;

    std::vector<Attributes> vertices_; // kept between batches: no allocation once grown
    Attributes current_{};
    GLenum mode_ = 0;
    uint32_t given_ = 0; // the attributes given since begin
    bool withW_ = false; // a vertex of the batch has its own w
};
