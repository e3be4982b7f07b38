#pragma once

#include <cmath>
#include <vector>

namespace mediagen {

constexpr int kSampleRate = 44100;

// A stereo mix bus of float samples at 44.1 kHz. Events outside its length are cut off.
struct Bus {
    std::vector<float> left, right;

    explicit Bus(double seconds)
        : left(size_t(seconds * kSampleRate), 0.0f), right(size_t(seconds * kSampleRate), 0.0f) {}
    size_t length() const { return left.size(); }
    // The sample index of a time in seconds (rounded to the nearest sample).
    static long sampleAt(double seconds) { return std::lround(seconds * kSampleRate); }
    // Adds one sample with equal-power panning (pan −1 left … +1 right).
    void add(long i, float value, float pan) {
        if (i < 0 || size_t(i) >= left.size()) return;
        float a = (pan + 1.0f) * 0.78539816f; // quarter turn across the field
        left[size_t(i)] += value * std::cos(a);
        right[size_t(i)] += value * std::sin(a);
    }
    void addStereo(long i, float l, float r) {
        if (i < 0 || size_t(i) >= left.size()) return;
        left[size_t(i)] += l;
        right[size_t(i)] += r;
    }
};

// MIDI note number to frequency (A4 = 69 = 440 Hz).
inline float noteFrequency(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

} // namespace mediagen
