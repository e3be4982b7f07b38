/*
 * Turns bar and beat positions into instrument calls that mix into a Bus. The progressions and the
 * tune are static tables; the line functions walk bars or notes, ask the Grid for each start time
 * in seconds and trigger the instruments. Chords are picked by absolute bar number, not by
 * distance from firstBar, so sections written by separate calls stay in step with the progression.
 * Where a stop time is taken, it is compared with a note's start, so a note begun before it may
 * ring past it.
 */
#include "tools/mediagen/music/arrangement.h"

#include "tools/mediagen/music/instruments.h"

#include <algorithm>

namespace mediagen {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Within the loop each voicing keeps at least one note of the one before, such as 57 and 60 from
// the first chord to the second.
const std::vector<Chord>& minorLoop() {
    static const std::vector<Chord> loop = {{45, {57, 60, 64, 69}},
                                            {41, {53, 57, 60, 65}},
                                            {48, {55, 60, 64, 67}},
                                            {43, {55, 59, 62, 67}}};
    return loop;
}

// The first and third chords are identical, so the loop returns home every second bar.
const std::vector<Chord>& darkLoop() {
    static const std::vector<Chord> loop = {{40, {52, 55, 59, 64}},
                                            {41, {53, 57, 60, 65}},
                                            {40, {52, 55, 59, 64}},
                                            {38, {50, 54, 57, 62}}};
    return loop;
}

// The chords of minorLoop in another order. Three voicings are the same; only the one on root 41
// sits higher, from 57 to 69 instead of 53 to 65.
const std::vector<Chord>& tenderLoop() {
    static const std::vector<Chord> loop = {{41, {57, 60, 65, 69}},
                                            {48, {55, 60, 64, 67}},
                                            {45, {57, 60, 64, 69}},
                                            {43, {55, 59, 62, 67}}};
    return loop;
}

// Entries are beat, length and MIDI note. They must stay sorted by beat, because playTheme stops
// at the first note past its limit. Each starts where the previous one ends, the last at 31 + 1 =
// 32.
const std::vector<TuneNote>& theme() {
    static const std::vector<TuneNote> tune = {// phrase A
                                               {0, 1, 76},
                                               {1, 1, 81},
                                               {2, 0.5f, 79},
                                               {2.5f, 0.5f, 76},
                                               {3, 1, 74},
                                               {4, 1.5f, 72},
                                               {5.5f, 0.5f, 74},
                                               {6, 1, 76},
                                               {7, 1, 72},
                                               {8, 1, 79},
                                               {9, 0.5f, 76},
                                               {9.5f, 0.5f, 79},
                                               {10, 1, 84},
                                               {11, 1, 83},
                                               {12, 2, 79},
                                               {14, 1, 74},
                                               {15, 1, 71},
                                               // phrase B
                                               {16, 1, 76},
                                               {17, 1, 81},
                                               {18, 0.5f, 83},
                                               {18.5f, 0.5f, 84},
                                               {19, 1, 83},
                                               {20, 1.5f, 81},
                                               {21.5f, 0.5f, 79},
                                               {22, 1, 77},
                                               {23, 1, 76},
                                               {24, 1, 76},
                                               {25, 0.5f, 79},
                                               {25.5f, 0.5f, 76},
                                               {26, 1, 72},
                                               {27, 1, 74},
                                               {28, 3, 71},
                                               {31, 1, 74}};
    return tune;
}

void groove(Bus& bus, const Grid& grid, int firstBar, int lastBar, bool fourOnFloor, float level,
            double stopAt) {
    for (int bar = firstBar; bar < lastBar; ++bar) {
        double b0 = bar * 4.0;
        for (int beat = 0; beat < 4; ++beat) {
            double t = grid.at(b0 + beat);
            if (t >= stopAt) return;
            // Beats count from 0 here, so the even ones are the musical 1 and 3.
            if (fourOnFloor || beat % 2 == 0) kick(bus, t, 0.95f * level);
            if (beat % 2 == 1) snare(bus, t, 0.5f * level);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            double t = grid.at(b0 + eighth * 0.5);
            if (t >= stopAt) break;
            bool open = eighth == 7;
            // Odd eighths, the off-beats, are nearly twice as loud as those on the beat.
            hat(bus, t, (eighth % 2 ? 0.22f : 0.12f) * level, open);
        }
    }
}

void bassLine(Bus& bus, const Grid& grid, int firstBar, int lastBar, const std::vector<Chord>& loop,
              float gain, double stopAt) {
    // Semitones above the chord's root: root 45 plays 45, 45, 57, 45, 45, 52, 57, 45.
    static const float kPattern[8] = {0, 0, 12, 0, 0, 7, 12, 0};
    for (int bar = firstBar; bar < lastBar; ++bar) {
        const Chord& chord = loop[size_t(bar) % loop.size()];
        for (int eighth = 0; eighth < 8; ++eighth) {
            double t = grid.at(bar * 4.0 + eighth * 0.5);
            if (t >= stopAt) return;
            // Slightly shorter than the half-beat step. With a beat of 0.5 s the note holds 0.21
            // s, and bass adds a 0.04 s release, ending just as the next one starts.
            bass(bus, t, grid.beat * 0.42, chord.root + kPattern[eighth], gain);
        }
    }
}

void padLine(Bus& bus, const Grid& grid, int firstBar, int lastBar, const std::vector<Chord>& loop,
             int barsPerChord, float gain, float brightness) {
    for (int bar = firstBar; bar < lastBar; bar += barsPerChord) {
        // barsPerChord must be positive. Bars 8 to 13 at two bars per chord start pads at 8, 10
        // and 12, taking chords 0, 1 and 2 of a four-chord loop; the last pad is cut to one bar.
        const Chord& chord = loop[size_t(bar / barsPerChord) % loop.size()];
        int bars = std::min(barsPerChord, lastBar - bar);
        pad(bus, grid.at(bar * 4.0), grid.beat * 4.0 * bars, chord.notes, gain, brightness);
    }
}

void playTheme(Bus& bus, const Grid& grid, double firstBeat, Voice voice, float transpose,
               float gain, double stopAt) {
    // `transpose` is in semitones, so 12 raises the tune an octave. The lead follows the written
    // lengths; the bell ignores them and rings for its own fixed time.
    for (const TuneNote& n : theme()) {
        double t = grid.at(firstBeat + n.beat);
        if (t >= stopAt) break;
        if (voice == Voice::Lead)
            lead(bus, t, grid.beat * n.length * 0.92, n.note + transpose, gain, 0.1f);
        else
            bell(bus, t, n.note + transpose, gain, -0.25f);
    }
}

} // namespace mediagen
