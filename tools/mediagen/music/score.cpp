#include "tools/mediagen/music/score.h"

#include "timing/show_times.h"
#include "timing/tempo.h"
#include "tools/mediagen/music/arrangement.h"
#include "tools/mediagen/music/instruments.h"
#include "tools/mediagen/music/mastering.h"

#include <initializer_list>

namespace mediagen {

namespace {

// Scene cuts of the show (seconds): where each scene comes into view.
constexpr double kNeurones = kNeuronesStart, kPlans = kNeuronesEnd, kOeil = kOeilSetUp,
                 kCils = kCilsResume, kGhost = kCilsEnd, kCouple = kCoupleStart,
                 kMulti = kMultiStart, kFinal = kSmileEnd, kEnd = kShowSeconds;

// The grid of a section of the soundtrack's tempo.
Grid gridOf(Tempo section) { return {tempoSection(section).origin, tempoSection(section).beat}; }

const Chord kAm = minorLoop()[0], kF = minorLoop()[1], kC = minorLoop()[2], kG = minorLoop()[3];
const Chord kE = {40, {52, 56, 59, 64}};

// Nebuleuse: a slow swell of pads, a bell on every word, the rays' riser and the explosion.
void opening(Bus& dry, Bus& wet) {
    pad(wet, 0.0, 7.9, {45, 57, 64}, 0.30f, 0.05f);
    pad(wet, 7.9, 7.1, kF.notes, 0.26f, 0.15f);
    pad(wet, 15.0, 7.0, kC.notes, 0.26f, 0.25f);
    pad(wet, 22.0, 5.0, kG.notes, 0.28f, 0.35f);
    pad(wet, 27.0, 3.59, kE.notes, 0.30f, 0.6f);
    bass(dry, 0.0, 7.9, 33, 0.12f);
    bass(dry, 15.0, 12.0, 36, 0.10f);
    static const double kWords[] = {7.9,   9.26, 9.7,  13.558, 15.0, 16.0, 16.446,
                                    17.7,  19.2, 19.7, 20.3,   21.6, 22.0, 25.0,
                                    25.25, 26.0, 27.0, 27.26,  27.8};
    static const float kNotes[] = {76, 81, 79, 72, 76, 84, 79, 76, 81, 79,
                                   83, 74, 79, 86, 83, 79, 88, 84, 83};
    for (int i = 0; i < 19; ++i)
        bell(wet, kWords[i], kNotes[i], 0.16f, i % 2 ? 0.5f : -0.5f);
    riser(dry, 25.0, 28.0, 0.35f);
    boom(dry, 28.0, 0.9f);
    crash(wet, 28.0, 0.8f);
    riser(dry, 29.0, kNeurones, 0.45f);
    kick(dry, kNeurones, 1.0f);
    crash(dry, kNeurones, 0.9f);
}

// Neurones: a half-time groove, one bar per 2.888 s; downbeats on the beat cues, snares on the
// strip cues, stabs on the early cues and a tom fill into Plans.
void neurones(Bus& dry, Bus& wet) {
    const Grid grid = gridOf(Tempo::Neurones);
    bassLine(dry, grid, 0, 8, minorLoop(), 0.30f, kPlansSetUp);
    padLine(wet, grid, 0, 8, minorLoop(), 1, 0.22f, 0.4f);
    for (int bar = 1; bar < 8; ++bar) {
        double b = grid.at(bar * 4.0);
        if (b >= kPlansSetUp) break;
        kick(dry, b, 1.0f);
        kick(dry, grid.at(bar * 4.0 + 1.5), 0.7f);
        snare(dry, grid.at(bar * 4.0 + 2.0), 0.6f);
        for (int e = 0; e < 8; ++e)
            hat(dry, grid.at(bar * 4.0 + e * 0.5), e % 2 ? 0.2f : 0.1f, e == 7);
    }
    for (double t : {35.99, 36.79, 37.39, 37.89, 38.89, 38.99})
        stab(dry, t, kAm.notes, 0.35f);
    playTheme(dry, Grid{grid.at(16.0), 0.722 / 2}, 0, Voice::Bell, 0.0f, 0.14f, 52.6);
    float note = 62;
    for (double t : {kPlansSetUp, 52.83, 52.9833, 53.13, 53.27, 53.42})
        tom(dry, t, note -= 3, 0.6f);
    crash(wet, kPlans, 0.7f);
    kick(dry, kPlans, 0.9f);
}

// Plans: 139.5 beats per minute, a kick on every clock shake (every 0.86 s from 54.064),
// the theme on the lead, stabs on the credits cues.
void plans(Bus& dry, Bus& wet) {
    const Grid grid = gridOf(Tempo::Plans);
    groove(dry, grid, 0, 8, false, 0.9f, kOeil);
    bassLine(dry, grid, 0, 8, minorLoop(), 0.28f, kOeil);
    padLine(wet, grid, 0, 8, minorLoop(), 1, 0.18f, 0.5f);
    playTheme(dry, grid, 0, Voice::Lead, 0.0f, 0.13f, kOeil);
    for (double t : {54.46, 55.784, 57.06, 57.504, 59.306, 60.66, 60.944, 62.664, 64.384, 64.66,
                     65.244, 66.964})
        bell(wet, t, 88, 0.08f, 0.6f);
    for (int k = 0; k < 20; ++k) {
        double t = 54.064 + 0.86 * k;
        if (t >= kOeil) tom(dry, t, 84, 0.18f); // the clock keeps ticking under Oeil
    }
    crash(wet, kOeil, 0.5f);
}

// Oeil: kicks on the top words and snares on the left words, the steps halving twice; a riser
// and a falling tom run over the transition kicks; a hit where Cils resumes.
void oeil(Bus& dry, Bus& wet) {
    pad(wet, kOeil, 9.0, {52, 55, 59, 64}, 0.22f, 0.3f);
    pad(wet, kOeil + 9.0, 8.0, {50, 53, 57, 62}, 0.22f, 0.45f);
    struct Phase {
        double top, step;
        int count;
    };
    for (const Phase& p : {Phase{68.742, 0.912, 10}, Phase{77.862, 0.46, 10}}) {
        for (int k = 0; k < p.count; ++k) {
            double top = p.top + p.step * k, left = top + 0.46;
            kick(dry, top, 0.9f);
            bass(dry, top, p.step * 0.4, 40, 0.3f);
            snare(dry, left, p.step > 0.5 ? 0.5f : 0.35f);
            hat(dry, top + p.step * 0.25, 0.12f, false);
            hat(dry, left + p.step * 0.25, 0.12f, false);
        }
    }
    for (int k = 0; k < 15; ++k) {
        hat(dry, 82.422 + 0.23 * k, 0.18f, false);
        snare(dry, 82.882 + 0.23 * k, 0.12f + 0.015f * k);
    }
    for (double t : {74.35, 75.72, 76.17, 77.65, 77.9, 78.3, 78.7, 79.1, 80.1})
        stab(dry, t, {52, 59, 64, 67}, 0.3f);
    riser(dry, 80.1, 83.342, 0.3f);
    for (int k = 0; k < 10; ++k)
        tom(dry, 83.342 + 0.2 * k, 60.0f - 2.0f * k, 0.55f);
    boom(dry, kCils, 0.7f);
    crash(wet, kCils, 0.6f);
}

// Cils: a dream; tender pads, a bell arpeggio and soft hits on the cues.
void cils(Bus& dry, Bus& wet) {
    const Grid grid = gridOf(Tempo::Cils);
    padLine(wet, grid, 0, 6, tenderLoop(), 1, 0.26f, 0.3f);
    static const float kArp[] = {0, 7, 12, 16, 12, 7};
    for (int s = 0; s < 40; ++s) {
        double t = grid.at(s * 0.5);
        if (t >= kGhost) break;
        const Chord& c = tenderLoop()[size_t(s / 8) % 4];
        bell(wet, t, c.root + 24 + kArp[s % 6], 0.07f, s % 2 ? 0.4f : -0.4f);
    }
    for (double t : {89.34, 91.34, 92.31}) {
        kick(dry, t, 0.5f);
        bell(wet, t, 81, 0.12f, 0.0f);
    }
    riser(dry, kGhostSetUp, kGhost, 0.3f);
    boom(dry, kGhost, 0.6f);
    crash(wet, kGhost, 0.6f);
}

// Ghost: a dark 120 beats-per-minute groove in E, thunder on the lightning cues.
void ghost(Bus& dry, Bus& wet) {
    const Grid grid = gridOf(Tempo::Ghost);
    groove(dry, grid, 0, 8, false, 0.8f, kCouple - 0.1);
    bassLine(dry, grid, 0, 8, darkLoop(), 0.30f, kCouple - 0.1);
    padLine(wet, grid, 0, 8, darkLoop(), 1, 0.22f, 0.25f);
    for (int bar = 2; bar < 8; bar += 2)
        lead(dry, grid.at(bar * 4.0), 1.8, bar % 4 ? 76 : 77, 0.1f, -0.3f);
    for (double t : {98.11, 105.21, 110.21}) {
        kick(dry, t, 0.9f);
        boom(dry, t, 0.8f);
        crash(wet, t, 0.7f);
    }
}

// Couple: rain; the theme on bells over pads, hits on the camera cuts, then the flash cuts
// drive a four-to-the-floor beat every 0.423 s and the dips a snare roll every 0.15 s.
void couple(Bus& dry, Bus& wet) {
    const Grid drive = gridOf(Tempo::CoupleDrive);
    const Grid slow = gridOf(Tempo::CoupleSlow);
    padLine(wet, slow, 0, 6, tenderLoop(), 1, 0.24f, 0.2f);
    playTheme(wet, Grid{slow.at(4.0), 0.423}, 0, Voice::Bell, 0.0f, 0.12f, 132.2);
    for (double t : {118.30, 128.44}) {
        kick(dry, t, 0.7f);
        crash(wet, t, 0.5f);
        bass(dry, t, 1.5, 45, 0.25f);
    }
    boom(dry, 124.924, 0.6f);
    stab(dry, 124.924, kAm.notes, 0.4f);
    groove(dry, drive, 0, 3, true, 0.9f, 137.316);
    bassLine(dry, drive, 0, 3, minorLoop(), 0.3f, 137.316);
    padLine(wet, drive, 0, 4, minorLoop(), 1, 0.2f, 0.6f);
    for (int k = 0; k < 12; ++k)
        snare(dry, 137.316 + 0.15 * k, 0.25f + 0.04f * k);
    riser(dry, 137.316, kMulti, 0.4f);
    kick(dry, kMulti, 1.0f);
    crash(wet, kMulti, 0.9f);
}

// Multi: 120 beats per minute with a kick on every letter second, stabs on the letter cues.
void multi(Bus& dry, Bus& wet) {
    const Grid grid = gridOf(Tempo::Multi);
    groove(dry, grid, 0, 12, true, 0.95f, 162.436);
    bassLine(dry, grid, 0, 12, minorLoop(), 0.3f, 162.436);
    padLine(wet, grid, 0, 13, minorLoop(), 1, 0.18f, 0.55f);
    playTheme(dry, grid, 16, Voice::Lead, 0.0f, 0.12f, 162.4);
    for (double t : {140.452, 142.096, 143.812, 145.764, 147.188, 148.916, 152.468, 154.004,
                     155.652, 157.38, 159.30, 160.756}) {
        stab(dry, t, {57, 64, 69, 72}, 0.5f);
        snare(dry, t, 0.35f);
        crash(wet, t, 0.35f);
    }
    boom(dry, 162.436, 0.8f);
    crash(wet, 162.436, 0.8f);
    stab(dry, 162.98, {57, 64, 69, 72}, 0.4f);
    crash(wet, 164.336, 0.7f);
    kick(dry, 164.336, 0.9f);
}

// Smile: a breath; pads and a bell arpeggio, a riser into the title.
void smile(Bus& dry, Bus& wet) {
    const Grid grid = gridOf(Tempo::Smile);
    padLine(wet, grid, 0, 3, tenderLoop(), 1, 0.26f, 0.3f);
    for (int s = 0; s < 20; ++s)
        bell(wet, grid.at(s * 0.5), 69.0f + (s % 4) * 3.5f, 0.06f, 0.3f);
    riser(dry, 167.836, kFinal, 0.4f);
}

// Final: the theme in full at 120 beats per minute from the title; every cue on a beat, a
// climax at 191.836 and the last chord ringing past the end.
void finale(Bus& dry, Bus& wet) {
    const Grid grid = gridOf(Tempo::Final);
    boom(dry, kFinal, 0.9f);
    crash(wet, kFinal, 0.9f);
    groove(dry, grid, 0, 12, true, 1.0f, 193.836);
    bassLine(dry, grid, 0, 12, minorLoop(), 0.32f, 193.836);
    padLine(wet, grid, 0, 12, minorLoop(), 1, 0.2f, 0.7f);
    playTheme(dry, grid, 0, Voice::Lead, 0.0f, 0.13f, 185.836);
    playTheme(dry, grid, 32, Voice::Lead, 12.0f, 0.09f, 193.836);
    playTheme(wet, grid, 32, Voice::Bell, 0.0f, 0.08f, 193.836);
    for (double t : {171.836, 180.836})
        stab(dry, t, kAm.notes, 0.4f);
    for (double t : {177.836, 181.836})
        crash(wet, t, 0.7f);
    boom(dry, 191.836, 1.0f);
    crash(wet, 191.836, 1.0f);
    pad(wet, 193.836, kEnd - 193.836, {45, 57, 60, 64, 69}, 0.34f, 0.4f);
    bell(wet, 193.836, 81, 0.15f, 0.0f);
    bass(dry, 193.836, 3.5, 33, 0.25f);
}

} // namespace

Bus composeSoundtrack() {
    Bus dry(kMusicSeconds), wet(kMusicSeconds);
    opening(dry, wet);
    neurones(dry, wet);
    plans(dry, wet);
    oeil(dry, wet);
    cils(dry, wet);
    ghost(dry, wet);
    couple(dry, wet);
    multi(dry, wet);
    smile(dry, wet);
    finale(dry, wet);
    return master(dry, wet);
}

} // namespace mediagen
