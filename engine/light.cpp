/*
 * Moves a light along its optional tracks, either on by a time step or back to their start; a
 * position, target or colour without a track keeps its value.
 */
#include "engine/light.h"

namespace {
// Advances (or with resetTrack, resets) the track and evaluates it into `value`.
void follow(VectorTrack* track, bool resetTrack, float delta, Vec3& value) {
    if (resetTrack)
        track->reset();
    else
        track->advance(delta);
    value = track->evaluateVec3();
}

void animate(Light& light, bool resetTracks, float delta) {
    if (light.positionTrack) follow(light.positionTrack.get(), resetTracks, delta, light.position);
    if (light.targetTrack) {
        // The target follows after the position, so that updateDirection sees both ends as they
        // are after this step.
        follow(light.targetTrack.get(), resetTracks, delta, light.target);
        light.updateDirection();
    }
    if (light.colourTrack) {
        Vec3 colour;
        follow(light.colourTrack.get(), resetTracks, delta, colour);
        light.colour = {colour.x, colour.y, colour.z};
    }
}
} // namespace

void Light::update(float deltaFrames) { animate(*this, false, deltaFrames); }

void Light::reset() { animate(*this, true, 0.0f); }
