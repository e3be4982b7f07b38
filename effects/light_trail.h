#pragma once

// A coloured path through 3D space drawn as a growing line: timed keys (position and colour)
// become one smooth 7-component track, and each frame the line runs from the path's start to
// the point reached at the trail's time, in a fixed number of straight segments, with a
// gradient from the tail to the head multiplied by the keys' colours.

#include "engine/material.h"
#include "engine/math3d.h"
#include "engine/mesh.h"
#include "engine/tracks.h"

#include <memory>
#include <vector>

struct TrailKey {
    float time;
    Vec3 position{0, 0, 0};
    Rgba colour{1, 1, 1, 1};
};

class LightTrail {
  public:
    // A key at `time` becomes the current key; among equal times the newest comes first.
    void addKey(float time);
    void setKeyPosition(Vec3 position) { keys[currentKey].position = position; }
    void setKeyColour(Rgba colour) { keys[currentKey].colour = colour; }
    // The collected keys become the track (the old one goes), drawn in `segmentCount`
    // segments from time 0 with white colours; the keys are emptied for the next path. Fewer
    // than two keys make no track: the trail then draws nothing.
    void build(unsigned segmentCount);
    // Trails are drawn into a line batch of the renderer, many of one look in one batch (one
    // draw call for all): open it with the first trail's blend mode and depth test, draw each
    // trail, end the batch.
    void beginBatch() const;
    // Time advances by `seconds`; the path so far (all of it once time passes the duration).
    void draw(float seconds);
    // The point reached at the last draw.
    Vec3 headPosition() const { return {reached_[0], reached_[1], reached_[2]}; }

    std::vector<TrailKey> keys; // sorted by time
    size_t currentKey = 0;
    std::unique_ptr<VectorTrack> track;
    unsigned segments = 0;
    float time = 0.0f;
    float duration = 0.0f; // the path's last key time
    Rgba tailColour{1, 1, 1, 1};
    Rgba headColour{1, 1, 1, 1};
    int depthTest = 0;
    int32_t blendMode = kBlendAlphaAdd;

  private:
    static constexpr int kComponents = 7; // x, y, z, red, green, blue, alpha
    float reached_[kComponents] = {};
    Vertex ends_[2]; // the line's last two points, projected once each
};
