/*
 * Synthesizes each instrument sample by sample and adds it to a Bus, so overlapping notes mix.
 * Every function rounds its start time to a sample, then runs oscillators, filters and noise from
 * local state under an envelope measured in seconds from the start. No state is kept between calls
 * here, and noise seeds depend only on the start sample and a salt per instrument. Loops need no
 * bounds checks of their own, because the Bus drops samples outside its length.
 */
#include "tools/mediagen/music/instruments.h"

#include "engine/math3d.h"
#include "tools/mediagen/kit/rng.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

constexpr float kDt = 1.0f / kSampleRate;

// Coefficient of a one-pole low-pass filter with the given cut-off.
float lowPassCoefficient(float hz) {
    // The cap keeps the cut-off below half the sample rate. 300 Hz gives about 0.042, and higher
    // cut-offs move towards 1.
    return 1.0f - std::exp(-kTwoPi * std::min(hz, 18000.0f) * kDt);
}

// Removes the step discontinuity of a naive saw (band-limited step correction).
float polyBlep(float phase, float step) {
    // Non-zero only within one step of the wrap. At phase 0 it returns −1, which lifts the saw's
    // −1 to 0, the middle of the jump.
    if (phase < step) {
        float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Saw {
    float phase = 0;
    float next(float hz) {
        float step = hz * kDt;
        float v = 2.0f * phase - 1.0f - polyBlep(phase, step);
        phase += step;
        // One subtraction is enough while hz stays below the sample rate.
        if (phase >= 1.0f) phase -= 1.0f;
        return v;
    }
};

// Moves y by the fraction `a` of its distance to the input. The output is also the memory, so
// every voice and channel needs its own instance.
struct LowPass {
    float y = 0;
    float run(float x, float a) { return y += a * (x - y); }
};

// Attack, then hold, then a linear release after `duration`; 0 after the release.
float envelope(float t, float attack, float duration, float release) {
    // The attack is tested first, so a note shorter than its attack still finishes rising. With
    // duration 0.21 and release 0.04, t = 0.23 gives 0.5.
    if (t < attack) return t / attack;
    if (t < duration) return 1.0f;
    return std::max(0.0f, 1.0f - (t - duration) / release);
}

// The salt separates instruments that start on the same sample: at 1 s, 44100 × 7919 = 349227900,
// plus 1 for the kick or 2 for the snare.
uint64_t seedFor(double t, uint64_t salt) { return uint64_t(Bus::sampleAt(t)) * 7919u + salt; }

} // namespace

void kick(Bus& bus, double t, float gain) {
    long start = Bus::sampleAt(t);
    long n = long(0.5f * kSampleRate);
    float phase = 0;
    Rng rng(seedFor(t, 1));
    for (long i = 0; i < n; ++i) {
        float s = i * kDt;
        float hz = 46.0f + 120.0f * std::exp(-s / 0.03f);
        // Phase is accumulated because the pitch falls from 166 to 46 Hz; computing it as
        // frequency times time would bend the sweep.
        phase += kTwoPi * hz * kDt;
        float body = std::sin(phase) * std::exp(-s / 0.28f);
        float click = s < 0.004f ? rng.signedUnit() * (1.0f - s / 0.004f) * 0.4f : 0.0f;
        bus.add(start + i, (body + click) * gain, 0.0f);
    }
}

void snare(Bus& bus, double t, float gain) {
    long start = Bus::sampleAt(t);
    long n = long(0.3f * kSampleRate);
    Rng rng(seedFor(t, 2));
    float previous = 0, phase = 0;
    for (long i = 0; i < n; ++i) {
        float s = i * kDt;
        phase += kTwoPi * 190.0f * kDt;
        float white = rng.signedUnit();
        // The difference of neighbouring noise samples weakens the low frequencies. The tone fades
        // faster than the noise, so the tail is mostly hiss.
        float bright = white - previous;
        previous = white;
        float v = std::sin(phase) * std::exp(-s / 0.045f) * 0.6f +
                  (bright * 0.6f + white * 0.4f) * std::exp(-s / 0.08f);
        bus.add(start + i, v * gain, 0.05f);
    }
}

void hat(Bus& bus, double t, float gain, bool open) {
    long start = Bus::sampleAt(t);
    float decay = open ? 0.22f : 0.035f;
    // Six decay constants bring the level to about 0.0025 before the cut: 1.32 s open, 0.21 s
    // closed.
    long n = long(decay * 6 * kSampleRate);
    Rng rng(seedFor(t, 3));
    float p1 = 0, p2 = 0;
    for (long i = 0; i < n; ++i) {
        float s = i * kDt;
        float w = rng.signedUnit();
        float h1 = w - p1;
        p1 = w;
        // Differencing a second time thins out the lows further than in the snare.
        float h2 = h1 - p2;
        p2 = h1;
        bus.add(start + i, h2 * 0.5f * std::exp(-s / decay) * gain, 0.35f);
    }
}

void tom(Bus& bus, double t, float note, float gain) {
    long start = Bus::sampleAt(t);
    long n = long(0.45f * kSampleRate);
    float base = noteFrequency(note), phase = 0;
    for (long i = 0; i < n; ++i) {
        float s = i * kDt;
        // Starts at 1.6 times the note's frequency and settles on it.
        phase += kTwoPi * base * (1.0f + 0.6f * std::exp(-s / 0.04f)) * kDt;
        bus.add(start + i, std::sin(phase) * std::exp(-s / 0.18f) * gain, -0.2f);
    }
}

void crash(Bus& bus, double t, float gain) {
    long start = Bus::sampleAt(t);
    long n = long(3.0f * kSampleRate);
    Rng rng(seedFor(t, 4));
    float pl = 0, pr = 0;
    for (long i = 0; i < n; ++i) {
        float s = i * kDt;
        // Separate noise for each side makes the crash wide.
        float l = rng.signedUnit(), r = rng.signedUnit();
        float env = std::exp(-s / 0.8f) * gain * 0.35f;
        bus.addStereo(start + i, (l - pl) * env, (r - pr) * env);
        pl = l;
        pr = r;
    }
}

void boom(Bus& bus, double t, float gain) {
    long start = Bus::sampleAt(t);
    long n = long(3.5f * kSampleRate);
    Rng rng(seedFor(t, 5));
    LowPass rumble;
    float phase = 0, a = lowPassCoefficient(300.0f);
    for (long i = 0; i < n; ++i) {
        float s = i * kDt;
        phase += kTwoPi * (34.0f + 70.0f * std::exp(-s / 0.15f)) * kDt;
        // A sine falling from 104 to 34 Hz over low-passed noise; the filter takes away most of
        // the noise's level, hence the factor 3.
        float v = std::sin(phase) * std::exp(-s / 1.1f) +
                  rumble.run(rng.signedUnit(), a) * 3.0f * std::exp(-s / 0.9f);
        bus.add(start + i, v * gain, 0.0f);
    }
}

void riser(Bus& bus, double t0, double t1, float gain) {
    long start = Bus::sampleAt(t0), n = Bus::sampleAt(t1) - start;
    Rng rng(seedFor(t0, 6));
    LowPass fl, fr;
    for (long i = 0; i < n; ++i) {
        // Runs from 0 to just under 1 and is squared for both sweep and level: halfway the cut-off
        // is 2450 Hz at a quarter of the gain. If t1 is not after t0 the loop never runs, so n = 0
        // is not divided by.
        float f = float(i) / float(n);
        float a = lowPassCoefficient(200.0f + 9000.0f * f * f);
        float env = f * f * gain;
        // one draw after the other: a call's arguments come in the order the compiler likes
        const float left = fl.run(rng.signedUnit(), a) * env;
        const float right = fr.run(rng.signedUnit(), a) * env;
        bus.addStereo(start + i, left, right);
    }
}

void bass(Bus& bus, double t, double duration, float note, float gain) {
    long start = Bus::sampleAt(t);
    float d = float(duration), release = 0.04f;
    long n = long((d + release) * kSampleRate);
    float hz = noteFrequency(note);
    Saw saw;
    LowPass f1, f2;
    float sub = 0;
    for (long i = 0; i < n; ++i) {
        float s = i * kDt;
        float a = lowPassCoefficient(180.0f + 1400.0f * std::exp(-s / 0.12f));
        // Two filters in series with one coefficient cut more steeply than one.
        float v = f2.run(f1.run(saw.next(hz), a), a);
        // Half the frequency puts a sine one octave below the note.
        sub += kTwoPi * hz * 0.5f * kDt;
        v = v * 0.8f + std::sin(sub) * 0.35f;
        bus.add(start + i, v * envelope(s, 0.004f, d, release) * gain, 0.0f);
    }
}

void pad(Bus& bus, double t, double duration, const std::vector<float>& notes, float gain,
         float brightness) {
    long start = Bus::sampleAt(t);
    // Limiting the attack to half the duration lets short chords reach full level. The long
    // release overlaps whatever follows.
    float d = float(duration), attack = std::min(1.2f, d * 0.5f), release = 1.6f;
    long n = long((d + release) * kSampleRate);
    float a = lowPassCoefficient(400.0f + 2600.0f * brightness);
    // In semitones, so the outer saws are 9 cents flat and 8 cents sharp.
    static const float kDetune[3] = {-0.09f, 0.0f, 0.08f};
    for (float note : notes) {
        Saw saws[3];
        LowPass fl, fr;
        for (int k = 0; k < 3; ++k)
            saws[k].phase = 0.3f * k + note * 0.01f;
        float hz[3];
        for (int k = 0; k < 3; ++k)
            hz[k] = noteFrequency(note + kDetune[k]);
        // Dividing by the note count keeps large chords from growing louder; an empty chord never
        // gets here.
        float g = gain / float(notes.size());
        for (long i = 0; i < n; ++i) {
            float s = i * kDt;
            float v0 = saws[0].next(hz[0]), v1 = saws[1].next(hz[1]), v2 = saws[2].next(hz[2]);
            float env = envelope(s, attack, d, release) * g;
            // The middle saw goes to both sides and each detuned one to a single side, which gives
            // the width.
            bus.addStereo(start + i, fl.run(v0 + 0.6f * v1, a) * env,
                          fr.run(v2 + 0.6f * v1, a) * env);
        }
    }
}

void lead(Bus& bus, double t, double duration, float note, float gain, float pan) {
    long start = Bus::sampleAt(t);
    float d = float(duration), release = 0.12f;
    long n = long((d + release) * kSampleRate);
    Saw a, b;
    b.phase = 0.35f;
    LowPass f;
    float coeff = lowPassCoefficient(3200.0f);
    for (long i = 0; i < n; ++i) {
        float s = i * kDt;
        // Vibrato waits 0.18 s and starts at the sine's zero, so the pitch does not jump. It
        // swings 0.12 semitone either way.
        float vib = s > 0.18f ? 0.12f * std::sin(kTwoPi * 5.2f * (s - 0.18f)) : 0.0f;
        float hz = noteFrequency(note + vib);
        // Both saws must get the same hz, or their 0.35-cycle gap would drift.
        float pulse = a.next(hz) - b.next(hz); // two saws a fixed phase apart make a pulse
        float env = envelope(s, 0.012f, d, release) * (0.75f + 0.25f * std::exp(-s / 0.15f));
        bus.add(start + i, f.run(pulse, coeff) * env * gain, pan);
    }
}

void bell(Bus& bus, double t, float note, float gain, float pan) {
    long start = Bus::sampleAt(t);
    long n = long(3.0f * kSampleRate);
    float hz = noteFrequency(note);
    for (long i = 0; i < n; ++i) {
        float s = i * kDt;
        float index = 2.5f * std::exp(-s / 0.35f);
        // Frequency modulation by a sine at 3.5 times the pitch. As the index decays from 2.5, the
        // bright strike fades to a nearly plain sine.
        float v = std::sin(kTwoPi * hz * s + index * std::sin(kTwoPi * hz * 3.5f * s));
        float env = std::min(1.0f, s / 0.002f) * std::exp(-s / 0.9f);
        bus.add(start + i, v * env * gain, pan);
    }
}

void stab(Bus& bus, double t, const std::vector<float>& notes, float gain) {
    long start = Bus::sampleAt(t);
    long n = long(0.45f * kSampleRate);
    for (size_t k = 0; k < notes.size(); ++k) {
        Saw saw;
        LowPass f;
        float hz = noteFrequency(notes[k]);
        // Spreads the notes from left to right: three land at −0.5, 0 and 0.5. A single note is
        // centred, which also avoids dividing by zero.
        float pan = notes.size() > 1 ? -0.5f + float(k) / float(notes.size() - 1) : 0.0f;
        for (long i = 0; i < n; ++i) {
            float s = i * kDt;
            // The cut-off drops from 5600 towards 600 Hz faster than the level fades, so the
            // attack is the brightest part.
            float a = lowPassCoefficient(600.0f + 5000.0f * std::exp(-s / 0.06f));
            float env = std::min(1.0f, s / 0.003f) * std::exp(-s / 0.12f);
            bus.add(start + i, f.run(saw.next(hz), a) * env * gain / float(notes.size()), pan);
        }
    }
}

} // namespace mediagen
