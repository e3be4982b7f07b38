#include "sound/mpeg/synthesis.h"

#include <cmath>
#include <cstring>

#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

constexpr int kWindowTaps = 512;
constexpr int kWindowHalf = 256;
constexpr int kWindowPeriod = 64;
// The window is held in 16-bit sample units: the standard's D[i] times 32768.
constexpr double kWindowUnit = 32768.0 / 65536.0;
// Adding 1.5 x 2^52 in double precision leaves the value rounded to nearest (ties to even)
// in the low 32 bits of the mantissa.
constexpr double kRoundingBias = 6755399441055744.0;

float gWindow[kWindowTaps];
// Lee's DCT factors 1 / (2 cos((2k + 1) pi / (2N))) for N = 32, 16, 8, 4, 2 at offsets
// N/2 - 1 ... (all 31 factors in one array).
float gDctFactor[kSubbands];

inline int32_t roundToInt(float x) {
    double d = double(x) + kRoundingBias;
    int64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return int32_t(uint32_t(bits));
}

template <int N> struct Dct {
    // X[m] = sum_k x[k] cos(pi m (2k + 1) / (2N)).
    static void run(const float* x, float* X) {
        constexpr int H = N / 2;
        const float* factor = gDctFactor + H - 1;
        float a[H], b[H], A[H], B[H];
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
    static void run(const float* x, float* X) { X[0] = x[0]; }
};

struct Sample16 {
    static constexpr int kBytes = 2;
    static void store(uint8_t* out, int index, int32_t v) {
        const int16_t s = int16_t(v);
        std::memcpy(out + 2 * index, &s, sizeof s);
    }
};
struct Sample8 {
    static constexpr int kBytes = 1;
    static void store(uint8_t* out, int index, int32_t v) {
        out[index] = uint8_t(((v >> 8) & 0xFF) ^ 0x80);
    }
};

// One M-band synthesis step: DCT of the M lowest subbands into the ring, window, output.
template <int M, typename Sample, int Channels>
void synthesizeStep(SynthesisChannel& ch, const float* subbands, uint8_t* out, int channel) {
    constexpr int Ratio = kSubbands / M;
    float X[M];
    Dct<M>::run(subbands, X);
    ch.step = (ch.step - 1) & (kSynthesisSteps - 1);
    float* v = ch.ring[ch.step];
    // V[i] = sum_k S[k] cos((M/2 + i)(2k + 1) pi / (2M)), from the DCT's symmetries.
    for (int i = 0; i < M / 2; ++i)
        v[i] = X[M / 2 + i];
    v[M / 2] = 0.0f;
    for (int i = M / 2 + 1; i < 3 * M / 2; ++i)
        v[i] = -X[3 * M / 2 - i];
    for (int i = 3 * M / 2; i < 2 * M; ++i)
        v[i] = -X[i - 3 * M / 2];

    float acc[M] = {};
    for (int k = 0; k < 8; ++k) {
        const float* even = ch.ring[(ch.step + 2 * k) & (kSynthesisSteps - 1)];
        const float* odd = ch.ring[(ch.step + 2 * k + 1) & (kSynthesisSteps - 1)] + M;
        const float* wEven = gWindow + (2 * k * M) * Ratio;
        const float* wOdd = gWindow + (2 * k * M + M) * Ratio;
        for (int j = 0; j < M; ++j)
            acc[j] += wEven[j * Ratio] * even[j] + wOdd[j * Ratio] * odd[j];
    }
    for (int j = 0; j < M; ++j) {
        int32_t s = roundToInt(acc[j]);
        s = s > 32767 ? 32767 : (s < -32768 ? -32768 : s);
        Sample::store(out, j * Channels + channel, s);
    }
}

template <int M, typename Sample, int Channels>
void synthesize(SynthesisBank& bank, const float* const* in, int slots, uint8_t* out) {
    constexpr int bytesPerStep = M * Channels * Sample::kBytes;
    for (int s = 0; s < slots; ++s)
        for (int c = 0; c < Channels; ++c)
            synthesizeStep<M, Sample, Channels>(bank.channel[c], in[c] + s * kSubbands,
                                                out + s * bytesPerStep, c);
}

const SynthesisRoutine kRoutines[2][3][2] = {
    {{synthesize<32, Sample16, 1>, synthesize<32, Sample16, 2>},
     {synthesize<16, Sample16, 1>, synthesize<16, Sample16, 2>},
     {synthesize<8, Sample16, 1>, synthesize<8, Sample16, 2>}},
    {{synthesize<32, Sample8, 1>, synthesize<32, Sample8, 2>},
     {synthesize<16, Sample8, 1>, synthesize<16, Sample8, 2>},
     {synthesize<8, Sample8, 1>, synthesize<8, Sample8, 2>}},
};

} // namespace

void buildSynthesisTables() {
    for (int i = 0; i <= kWindowHalf; ++i) {
        const double d = kSynthesisWindowHalf[i] * kWindowUnit;
        gWindow[i] = float(d);
        // D[512 - i] = -D[i], except at the period boundaries where the sign stays.
        if (i > 0) gWindow[kWindowTaps - i] = float(i % kWindowPeriod ? -d : d);
    }
    for (int n = 1; n <= kSubbands / 2; n *= 2)
        for (int k = 0; k < n; ++k)
            gDctFactor[n - 1 + k] = float(1.0 / (2.0 * std::cos((2 * k + 1) * M_PI / (4.0 * n))));
}

void clearSynthesis(SynthesisBank& bank) { std::memset(&bank, 0, sizeof bank); }

SynthesisRoutine synthesisRoutine(bool eightBit, int decimation, int channels) {
    return kRoutines[eightBit ? 1 : 0][decimation][channels - 1];
}

} // namespace mpeg
