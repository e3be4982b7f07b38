// Polyphase synthesis: Lee's fast DCT of each group of subband samples into a history of past
// outputs, then the 512-tap window over the history. Groups go through the DCT four at a time, one
// group per vector lane; the window then runs over each group's 32 outputs, four at a time.
#include "sound/mpeg/synthesis.h"

#include <cmath>
#include <cstring>

#include "sound/mpeg/float4.h"
#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

constexpr int kWindowTaps = 512;
constexpr int kWindowHalf = 256;
constexpr int kWindowPeriod = 64;
// The window is held in 16-bit sample units: the standard's D[i] times 32768.
constexpr double kWindowUnit = 32768.0 / 65536.0;
constexpr int kDecimations = 3;

// The window by row for each decimation: row r (of 16) holds the taps that meet the history row
// r steps back, one per output sample (every 2nd or 4th tap at half or quarter rate).
alignas(16) float gWindowRows[kDecimations][kSynthesisSteps * kSubbands];
// Lee's DCT factors 1 / (2 cos((2k + 1) pi / (2N))) for N = 32, 16, 8, 4, 2 at offsets
// N/2 - 1 ... (all 31 factors in one array), in every lane.
Float4 gDctFactor[kSubbands];

template <int N> struct Dct {
    // X[m] = sum_k x[k] cos(pi m (2k + 1) / (2N)), in every lane.
    static void run(const Float4* x, Float4* X) {
        constexpr int H = N / 2;
        const Float4* factor = gDctFactor + H - 1;
        Float4 a[H], b[H], A[H], B[H];
        for (int k = 0; k < H; ++k) {
            a[k] = x[k] + x[N - 1 - k];
            b[k] = (x[k] - x[N - 1 - k]) * factor[k];
        }
        Dct<H>::run(a, A);
        Dct<H>::run(b, B);
        for (int m = 0; m < H - 1; ++m) {
            X[2 * m] = A[m];
            X[2 * m + 1] = B[m] + B[m + 1];
        }
        X[N - 2] = A[H - 1];
        X[N - 1] = B[H - 1];
    }
};
template <> struct Dct<1> {
    static void run(const Float4* x, Float4* X) { X[0] = x[0]; }
};

struct Sample16 {
    static constexpr int kBytes = 2;
    static void put(uint8_t* out, Samples8x16 s) { s.store(out); }
};
struct Sample8 {
    static constexpr int kBytes = 1;
    static void put(uint8_t* out, Samples8x16 s) { s.storeEightBit(out); }
};

// DCT of `count` (1..4) groups of the M lowest subbands, from group `first` of `in`, into the
// next four history rows of `ch` (lanes past `count` take the last group again); returns the row
// of the first group. A batch of fewer than four groups still fills four rows: the extra rows lie
// below the new newest row, where the next groups write again before any window reads there.
template <int M> int dctBatch(SynthesisChannel& ch, const float* in, int first, int count) {
    if (ch.step < kLanes) {
        // The rows the window still needs (all but the oldest) move to the top.
        constexpr int kKept = kSynthesisSteps - 1;
        std::memmove(ch.history[kSynthesisRows - kKept], ch.history[ch.step],
                     sizeof ch.history[0] * kKept);
        ch.step = kSynthesisRows - kKept;
    }
    const float* group[kLanes];
    for (int l = 0; l < kLanes; ++l)
        group[l] = in + (first + (l < count ? l : count - 1)) * kSubbands;
    Float4 x[M];
#pragma GCC unroll 8
    for (int q = 0; q < M; q += kLanes) {
        Float4 g[kLanes];
        for (int l = 0; l < kLanes; ++l)
            g[l] = Float4::loadUnaligned(group[l] + q);
        transpose(g[0], g[1], g[2], g[3]);
        for (int l = 0; l < kLanes; ++l)
            x[q + l] = g[l];
    }
    Float4 X[M];
    Dct<M>::run(x, X);
    // V[i] = sum_k S[k] cos((M/2 + i)(2k + 1) pi / (2M)), from the DCT's symmetries.
    Float4 v[2 * M];
    for (int i = 0; i < M / 2; ++i)
        v[i] = X[M / 2 + i];
    v[M / 2] = Float4::zero();
    for (int i = M / 2 + 1; i < 3 * M / 2; ++i)
        v[i] = -X[3 * M / 2 - i];
    for (int i = 3 * M / 2; i < 2 * M; ++i)
        v[i] = -X[i - 3 * M / 2];
    const int row = ch.step - 1;
#pragma GCC unroll 16
    for (int i = 0; i < 2 * M; i += kLanes) {
        transpose(v[i], v[i + 1], v[i + 2], v[i + 3]);
        for (int l = 0; l < kLanes; ++l)
            v[i + l].store(ch.history[row - l] + i);
    }
    ch.step -= count;
    return row;
}

// The window over the 16 history rows from `row`: M output samples in `out`.
template <int M> void windowRows(const SynthesisChannel& ch, int row, Float4* out) {
    constexpr int kDecimation = M == 32 ? 0 : (M == 16 ? 1 : 2);
    const float* w = gWindowRows[kDecimation];
    const float* rows = ch.history[row];
    constexpr int kRow = 2 * kSubbands;
    // The taps of rows 2k and 2k + 1, summed, then added in k order.
    auto pairOfRows = [&](int k, int j) {
        const int at = j * kLanes;
        const float* even = rows + 2 * k * kRow;
        const float* wEven = w + 2 * k * M;
        return Float4::load(wEven + at) * Float4::load(even + at) +
               Float4::load(wEven + M + at) * Float4::load(even + kRow + M + at);
    };
    Float4 acc[M / kLanes];
    for (int j = 0; j < M / kLanes; ++j)
        acc[j] = pairOfRows(0, j);
    for (int k = 1; k < kSynthesisSteps / 2; ++k)
        for (int j = 0; j < M / kLanes; ++j)
            acc[j] = acc[j] + pairOfRows(k, j);
    for (int j = 0; j < M / kLanes; ++j)
        out[j] = acc[j];
}

template <int M, typename Sample, int Channels>
void synthesize(SynthesisBank& bank, const float* const* in, int slots, uint8_t* out) {
    constexpr int kBytesPerSlot = M * Channels * Sample::kBytes;
    constexpr int kBlocks = M / 8; // of eight samples per channel
    for (int first = 0; first < slots; first += kLanes) {
        const int count = slots - first < kLanes ? slots - first : kLanes;
        int row[Channels];
        for (int c = 0; c < Channels; ++c)
            row[c] = dctBatch<M>(bank.channel[c], in[c], first, count);
        for (int l = 0; l < count; ++l) {
            Samples8x16 samples[Channels][kBlocks];
            for (int c = 0; c < Channels; ++c) {
                Float4 acc[M / kLanes];
                windowRows<M>(bank.channel[c], row[c] - l, acc);
                for (int b = 0; b < kBlocks; ++b)
                    samples[c][b] = toSamples(acc[2 * b], acc[2 * b + 1]);
            }
            uint8_t* o = out + (first + l) * kBytesPerSlot;
            for (int b = 0; b < kBlocks; ++b) {
                if (Channels == 1) {
                    Sample::put(o + b * 8 * Sample::kBytes, samples[0][b]);
                } else {
                    Samples8x16 lo, hi;
                    interleave(samples[0][b], samples[Channels - 1][b], lo, hi);
                    Sample::put(o + b * 16 * Sample::kBytes, lo);
                    Sample::put(o + (b * 16 + 8) * Sample::kBytes, hi);
                }
            }
        }
    }
}

const SynthesisRoutine kRoutines[2][kDecimations][2] = {
    {{synthesize<32, Sample16, 1>, synthesize<32, Sample16, 2>},
     {synthesize<16, Sample16, 1>, synthesize<16, Sample16, 2>},
     {synthesize<8, Sample16, 1>, synthesize<8, Sample16, 2>}},
    {{synthesize<32, Sample8, 1>, synthesize<32, Sample8, 2>},
     {synthesize<16, Sample8, 1>, synthesize<16, Sample8, 2>},
     {synthesize<8, Sample8, 1>, synthesize<8, Sample8, 2>}},
};

} // namespace

void buildSynthesisTables() {
    float window[kWindowTaps];
    for (int i = 0; i <= kWindowHalf; ++i) {
        const double d = kSynthesisWindowHalf[i] * kWindowUnit;
        window[i] = float(d);
        // D[512 - i] = -D[i], except at the period boundaries where the sign stays.
        if (i > 0) window[kWindowTaps - i] = float(i % kWindowPeriod ? -d : d);
    }
    for (int d = 0; d < kDecimations; ++d) {
        const int m = kSubbands >> d;
        for (int r = 0; r < kSynthesisSteps; ++r)
            for (int j = 0; j < m; ++j)
                gWindowRows[d][r * m + j] = window[r * kSubbands + (j << d)];
    }
    for (int n = 1; n <= kSubbands / 2; n *= 2)
        for (int k = 0; k < n; ++k)
            gDctFactor[n - 1 + k] =
                Float4::splat(float(1.0 / (2.0 * std::cos((2 * k + 1) * M_PI / (4.0 * n)))));
}

void clearSynthesis(SynthesisBank& bank) { std::memset(&bank, 0, sizeof bank); }

SynthesisRoutine synthesisRoutine(bool eightBit, int decimation, int channels) {
    return kRoutines[eightBit ? 1 : 0][decimation][channels - 1];
}

} // namespace mpeg
