#pragma once

// A point light of a scene, optionally with animated position, target and colour.

#include "engine/math3d.h"
#include "engine/tracks.h"

#include <cstdint>
#include <memory>
#include <string>

struct Light {
    std::string name = "Default";
    int32_t kind = 1; // kept, not used
    Vec3 position{0, 0, 0};
    Rgb colour{0.8f, 0.8f, 0.8f};
    float multiplier = 1.0f;
    int32_t attenuation = 0; // nonzero: linear distance fall-off between the ranges
    float innerRange = 100.0f;
    float outerRange = 1000.0f;
    Vec3 target{0, 0, 100.0f};
    Vec3 direction{0, 0, 1};    // normalised target − position
    float hotspot = 0.7853982f; // kept, not used
    float falloff = 1.5707964f; // kept, not used
    std::unique_ptr<VectorTrack> positionTrack, targetTrack, colourTrack;
    Light* next = nullptr; // link in the owning scene's list

    void update(float deltaFrames);
    void reset();
    void updateDirection() { direction = normalise(target - position); }
    Rgb effectiveColour() const {
        return {colour.r * multiplier, colour.g * multiplier, colour.b * multiplier};
    }
};
