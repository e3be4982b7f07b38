#pragma once

#include "timing/show_times.h"

// The soundtrack's tempo, section by section: the grid its score is written on (beat k of a
// section starts at origin + k x beat seconds, four beats to a bar). The score plays on these
// grids; the tool mode's timeline reads bar.beat from them.
struct TempoSection {
    double from;   // show time where the section starts
    double origin; // its first beat
    double beat;   // seconds per beat; 0: no steady beat (a swell, a free stretch)
};

// The sections in show order, each until the next one's start.
enum class Tempo : int {
    Opening,
    Neurones,
    Plans,
    Oeil,
    Cils,
    Ghost,
    CoupleSlow,
    CoupleDrive,
    Multi,
    Smile,
    Final,
};

// Couple's last part drives from a flash cut on; its slow half-time grid leads in to it.
constexpr double kCoupleDrive = 132.243;
constexpr double kCoupleSlowBeat = 0.846;
constexpr int kCoupleSlowLeadIn = 24;

// Neurones: a half-time groove, one bar per 2.888 s, its fourth bar on the first beat cue.
constexpr double kNeuronesBar = 2.888;
constexpr double kNeuronesBeatCue = 33.59;

// clang-format off
inline constexpr TempoSection kTempoSections[] = {
    {0.0,            0.0,                                                0.0},
    {kNeuronesStart, kNeuronesBeatCue - kNeuronesBar,                    0.722},
    {kNeuronesEnd,   54.064,                                             0.43},
    {kOeilSetUp,     kOeilSetUp,                                         0.0},
    {kCilsResume,    kCilsResume,                                        0.456},
    {kCilsEnd,       kCilsEnd,                                           0.5},
    {kCoupleStart,   kCoupleDrive - kCoupleSlowBeat * kCoupleSlowLeadIn, kCoupleSlowBeat},
    {kCoupleDrive,   kCoupleDrive,                                       0.423},
    {kMultiStart,    kMultiStart,                                        0.5},
    {kSmileStart,    kSmileStart,                                        0.5},
    {kSmileEnd,      kSmileEnd,                                          0.5},
};
// clang-format on
static_assert(sizeof kTempoSections / sizeof *kTempoSections == static_cast<int>(Tempo::Final) + 1,
              "a row for every section");

constexpr const TempoSection& tempoSection(Tempo section) {
    return kTempoSections[static_cast<int>(section)];
}

constexpr int kBeatsPerBar = 4;

struct BarBeat {
    int bar;  // from 1, counted from the section's first beat
    int beat; // 1 to kBeatsPerBar
};
// The bar and beat at show time `seconds`; false where no steady beat plays.
bool soundtrackBarBeat(double seconds, BarBeat& where);
