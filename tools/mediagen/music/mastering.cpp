/*
 * Sums the dry and wet buses, adds a separate reverb of each wet channel, then removes DC, scales
 * both channels by one shared peak and limits them with tanh. The loops index all buses together,
 * so dry and wet must have equal lengths. The reverb reads the wet bus, not the mix, so dry sound
 * gets no tail.
 */
#include "tools/mediagen/music/mastering.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mediagen {

namespace {

constexpr float kReverbLevel = 0.35f;
constexpr float kDrive = 1.5f; // peak level fed to the soft limiter
constexpr double kEndFadeSeconds = 1.0;

// Feedback echo: run() returns the sample stored one buffer length ago and writes back the input
// plus 0.84 of a low-passed copy, so the tail dies away, high frequencies first.
class Comb {
  public:
    explicit Comb(size_t length) : buffer_(length, 0.0f) {}
    float run(float x) {
        float y = buffer_[pos_];
        filtered_ = y * (1.0f - kDamping) + filtered_ * kDamping;
        buffer_[pos_] = x + filtered_ * kFeedback;
        pos_ = (pos_ + 1) % buffer_.size();
        return y;
    }

  private:
    static constexpr float kFeedback = 0.84f, kDamping = 0.25f;
    std::vector<float> buffer_;
    size_t pos_ = 0;
    float filtered_ = 0;
};

class AllPass {
  public:
    explicit AllPass(size_t length) : buffer_(length, 0.0f) {}
    // An input of 1 gives -1 at once, 1 a buffer length later, then 0.5, 0.25 and so on.
    float run(float x) {
        float b = buffer_[pos_];
        buffer_[pos_] = x + b * 0.5f;
        pos_ = (pos_ + 1) % buffer_.size();
        return b - x;
    }

  private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
};

// A Schroeder room: four parallel combs and two all-passes, the right channel's delays a little
// longer than the left's so the tail spreads.
void reverb(const std::vector<float>& in, std::vector<float>& out, size_t spread) {
    static const size_t kCombs[4] = {1116, 1188, 1277, 1356};
    static const size_t kAllPasses[2] = {556, 441};
    std::vector<Comb> combs;
    for (size_t c : kCombs)
        combs.emplace_back(c + spread);
    std::vector<AllPass> passes;
    for (size_t a : kAllPasses)
        passes.emplace_back(a + spread);
    for (size_t i = 0; i < in.size(); ++i) {
        // Four combs are summed, so each gets a quarter of the input.
        float x = in[i] * 0.25f, y = 0;
        for (Comb& c : combs)
            y += c.run(x);
        for (AllPass& a : passes)
            y = a.run(y);
        out[i] += y * kReverbLevel;
    }
}

void removeDc(std::vector<float>& s) {
    float previousIn = 0, previousOut = 0;
    for (float& v : s) {
        // A high-pass filter: a constant input decays towards zero while audible frequencies pass.
        float out = v - previousIn + 0.9995f * previousOut;
        previousIn = v;
        previousOut = out;
        v = out;
    }
}

} // namespace

Bus master(const Bus& dry, const Bus& wet) {
    Bus out = dry;
    for (size_t i = 0; i < out.length(); ++i) {
        out.left[i] += wet.left[i];
        out.right[i] += wet.right[i];
    }
    reverb(wet.left, out.left, 0);
    reverb(wet.right, out.right, 23);
    removeDc(out.left);
    removeDc(out.right);
    // Measured after DC removal, which shifts the peak; the floor avoids dividing by zero on
    // silence.
    float peak = 1e-6f;
    for (size_t i = 0; i < out.length(); ++i)
        peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
    float gain = kDrive / peak;
    size_t fadeStart = out.length() - size_t(kEndFadeSeconds * kSampleRate);
    for (size_t i = 0; i < out.length(); ++i) {
        float fade =
            i < fadeStart ? 1.0f : float(out.length() - i) / float(out.length() - fadeStart);
        // The loudest sample reaches tanh(1.5), about 0.905, before the fade.
        out.left[i] = std::tanh(out.left[i] * gain) * fade;
        out.right[i] = std::tanh(out.right[i] * gain) * fade;
    }
    return out;
}

} // namespace mediagen
