#pragma once

#include "tools/mediagen/music/bus.h"

#include <vector>

namespace mediagen {

// The soundtrack's instruments. Each adds one event to a bus at a time in seconds; the
// event's attack starts exactly at that sample, so a hit lands on a cue to the sample.

void kick(Bus& bus, double t, float gain);
void snare(Bus& bus, double t, float gain);
void hat(Bus& bus, double t, float gain, bool open);
void tom(Bus& bus, double t, float note, float gain);
// A long bright cymbal wash, for scene cuts.
void crash(Bus& bus, double t, float gain);
// A deep impact with a long tail (explosions, thunder).
void boom(Bus& bus, double t, float gain);
// Noise whose brightness and level rise from t0 to t1, cut at t1.
void riser(Bus& bus, double t0, double t1, float gain);

// A filtered saw bass note, centred.
void bass(Bus& bus, double t, double duration, float note, float gain);
// A chord of detuned saws with slow attack and release, spread across the stereo field.
void pad(Bus& bus, double t, double duration, const std::vector<float>& notes, float gain,
         float brightness);
// A singing lead note (pulse wave with vibrato).
void lead(Bus& bus, double t, double duration, float note, float gain, float pan);
// A plucked/struck tone (frequency-modulated bell).
void bell(Bus& bus, double t, float note, float gain, float pan);
// A short bright chord stab.
void stab(Bus& bus, double t, const std::vector<float>& notes, float gain);

} // namespace mediagen
