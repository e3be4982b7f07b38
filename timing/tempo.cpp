/*
 * Turns a show time into bar and beat: finds the last tempo section already begun, then counts
 * whole beats from its origin.
 */
#include "timing/tempo.h"

#include <cmath>

bool soundtrackBarBeat(double seconds, BarBeat& where) {
    const TempoSection* section = nullptr;
    for (const TempoSection& row : kTempoSections)
        if (row.from <= seconds) section = &row;
    if (!section || section->beat <= 0.0 || seconds < section->origin) return false;
    // Multi at 141.23 s: 2.25 / 0.5 = 4.5, so 4 whole beats, giving bar 2, beat 1.
    const long beats = static_cast<long>(std::floor((seconds - section->origin) / section->beat));
    where.bar = static_cast<int>(beats / kBeatsPerBar) + 1;
    where.beat = static_cast<int>(beats % kBeatsPerBar) + 1;
    return true;
}
