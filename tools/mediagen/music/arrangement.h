#pragma once

#include "tools/mediagen/music/bus.h"

#include <vector>

namespace mediagen {

// Building blocks of the score: chords, a bar-based grid, grooves and the tune.

struct Chord {
    float root;               // bass note (MIDI)
    std::vector<float> notes; // pad voicing (MIDI)
};

// A tempo grid: beat k starts at origin + k × beat seconds.
struct Grid {
    double origin;
    double beat;
    double at(double beats) const { return origin + beats * beat; }
};

struct TuneNote {
    float beat, length, note;
};

enum class Voice { Lead, Bell };

// The progressions the sections use, one chord per bar.
const std::vector<Chord>& minorLoop();  // Am F C G
const std::vector<Chord>& darkLoop();   // Em F Em D
const std::vector<Chord>& tenderLoop(); // F C Am G

// The show's theme: 32 beats (two 4-bar phrases over minorLoop()).
const std::vector<TuneNote>& theme();

// Drums over bars [firstBar, lastBar) of 4 beats: kick on 1 and 3 (or every beat when
// `fourOnFloor`), snare on 2 and 4, hats on eighths, an open hat on the last eighth.
void groove(Bus& bus, const Grid& grid, int firstBar, int lastBar, bool fourOnFloor, float level,
            double stopAt);

// An eighth-note bass line over bars [firstBar, lastBar), chord k % loop size in bar k.
void bassLine(Bus& bus, const Grid& grid, int firstBar, int lastBar, const std::vector<Chord>& loop,
              float gain, double stopAt);

// Pads over bars [firstBar, lastBar), one chord per `barsPerChord` bars.
void padLine(Bus& bus, const Grid& grid, int firstBar, int lastBar, const std::vector<Chord>& loop,
             int barsPerChord, float gain, float brightness);

// The theme from beat `firstBeat` of the grid, notes before `stopAt` only.
void playTheme(Bus& bus, const Grid& grid, double firstBeat, Voice voice, float transpose,
               float gain, double stopAt);

} // namespace mediagen
