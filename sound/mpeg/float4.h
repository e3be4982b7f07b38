#pragma once

// Four floats worked on together, and eight 16-bit samples: SSE2 on x86-64, plain arrays in the
// portable build (ZUMARO_SIMD off, or a processor without SSE2). Every operation works lane by
// lane in the order written, with no fused or reordered arithmetic, so both builds give the
// same bits.
#include <cstdint>
#include <cstring>

#include "platform/simd.h"

namespace mpeg {

constexpr int kLanes = 4;
// The output clamp, applied before rounding so that out-of-range values saturate.
constexpr float kSampleMax = 32767.0f;
constexpr float kSampleMin = -32768.0f;

#if ZUMARO_SSE2

struct Float4 {
    __m128 v;
    // `p` 16-byte aligned.
    static Float4 load(const float* p) { return {_mm_load_ps(p)}; }
    static Float4 loadUnaligned(const float* p) { return {_mm_loadu_ps(p)}; }
    static Float4 splat(float x) { return {_mm_set1_ps(x)}; }
    static Float4 zero() { return {_mm_setzero_ps()}; }
    static Float4 of(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
    void store(float* p) const { _mm_store_ps(p, v); }
    void storeUnaligned(float* p) const { _mm_storeu_ps(p, v); }
    float lane(int i) const {
        float f[kLanes];
        _mm_storeu_ps(f, v);
        return f[i];
    }
};

inline Float4 operator+(Float4 a, Float4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline Float4 operator-(Float4 a, Float4 b) { return {_mm_sub_ps(a.v, b.v)}; }
inline Float4 operator*(Float4 a, Float4 b) { return {_mm_mul_ps(a.v, b.v)}; }
// The sign flipped (not 0 - a).
inline Float4 operator-(Float4 a) { return {_mm_xor_ps(a.v, _mm_set1_ps(-0.0f))}; }
// Lanes in reverse order.
inline Float4 reversed(Float4 a) { return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(0, 1, 2, 3))}; }
// Lane i from `b` where mask lane i is set, else from `a`.
inline Float4 select(Float4 a, Float4 b, const uint32_t mask[kLanes]) {
    __m128i m;
    std::memcpy(&m, mask, sizeof m);
    const __m128 f = _mm_castsi128_ps(m);
    return {_mm_or_ps(_mm_andnot_ps(f, a.v), _mm_and_ps(f, b.v))};
}
// Rows become columns.
inline void transpose(Float4& a, Float4& b, Float4& c, Float4& d) {
    _MM_TRANSPOSE4_PS(a.v, b.v, c.v, d.v);
}

// Eight 16-bit samples.
struct Samples8x16 {
    __m128i v;
    // As 16-bit little-endian samples (16 bytes).
    void store(uint8_t* p) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    // As 8-bit unsigned samples (8 bytes): the high byte with its top bit inverted.
    void storeEightBit(uint8_t* p) const {
        const __m128i bytes = _mm_packs_epi16(_mm_srai_epi16(v, 8), _mm_setzero_si128());
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p),
                         _mm_xor_si128(bytes, _mm_set1_epi8(char(0x80))));
    }
};

// a then b clamped to the 16-bit range and rounded to nearest (ties to even).
inline Samples8x16 toSamples(Float4 a, Float4 b) {
    const __m128 lo = _mm_set1_ps(kSampleMin);
    const __m128 hi = _mm_set1_ps(kSampleMax);
    const __m128i ia = _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(a.v, lo), hi));
    const __m128i ib = _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(b.v, lo), hi));
    return {_mm_packs_epi32(ia, ib)};
}
// The samples of two channels interleaved: a0 b0 a1 b1 ... into `first`, then the rest.
inline void interleave(Samples8x16 a, Samples8x16 b, Samples8x16& first, Samples8x16& second) {
    first.v = _mm_unpacklo_epi16(a.v, b.v);
    second.v = _mm_unpackhi_epi16(a.v, b.v);
}

#else

struct Float4 {
    float v[kLanes];
    static Float4 load(const float* p) { return loadUnaligned(p); }
    static Float4 loadUnaligned(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
    static Float4 splat(float x) { return {{x, x, x, x}}; }
    static Float4 zero() { return splat(0.0f); }
    static Float4 of(float a, float b, float c, float d) { return {{a, b, c, d}}; }
    void store(float* p) const { storeUnaligned(p); }
    void storeUnaligned(float* p) const {
        for (int i = 0; i < kLanes; ++i)
            p[i] = v[i];
    }
    float lane(int i) const { return v[i]; }
};

inline Float4 operator+(Float4 a, Float4 b) {
    return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}};
}
inline Float4 operator-(Float4 a, Float4 b) {
    return {{a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2], a.v[3] - b.v[3]}};
}
inline Float4 operator*(Float4 a, Float4 b) {
    return {{a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]}};
}
inline Float4 operator-(Float4 a) { return {{-a.v[0], -a.v[1], -a.v[2], -a.v[3]}}; }
inline Float4 reversed(Float4 a) { return {{a.v[3], a.v[2], a.v[1], a.v[0]}}; }
inline Float4 select(Float4 a, Float4 b, const uint32_t mask[kLanes]) {
    Float4 r;
    for (int i = 0; i < kLanes; ++i)
        r.v[i] = mask[i] ? b.v[i] : a.v[i];
    return r;
}
inline void transpose(Float4& a, Float4& b, Float4& c, Float4& d) {
    const Float4 r[kLanes] = {a, b, c, d};
    Float4* out[kLanes] = {&a, &b, &c, &d};
    for (int i = 0; i < kLanes; ++i)
        *out[i] = {{r[0].v[i], r[1].v[i], r[2].v[i], r[3].v[i]}};
}

struct Samples8x16 {
    int16_t v[8];
    void store(uint8_t* p) const {
        for (int i = 0; i < 8; ++i) {
            p[2 * i] = uint8_t(v[i]);
            p[2 * i + 1] = uint8_t(uint16_t(v[i]) >> 8);
        }
    }
    void storeEightBit(uint8_t* p) const {
        for (int i = 0; i < 8; ++i)
            p[i] = uint8_t(((v[i] >> 8) & 0xFF) ^ 0x80);
    }
};

// Adding 1.5 x 2^52 in double precision leaves the value rounded to nearest (ties to even) in
// the low 32 bits of the mantissa.
inline int16_t toSample(float x) {
    constexpr double kRoundingBias = 6755399441055744.0;
    x = x > kSampleMin ? x : kSampleMin; // a NaN takes the bound, as the SSE2 max does
    x = x < kSampleMax ? x : kSampleMax;
    const double d = double(x) + kRoundingBias;
    int64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return int16_t(int32_t(uint32_t(bits)));
}
inline Samples8x16 toSamples(Float4 a, Float4 b) {
    Samples8x16 s;
    for (int i = 0; i < kLanes; ++i) {
        s.v[i] = toSample(a.v[i]);
        s.v[kLanes + i] = toSample(b.v[i]);
    }
    return s;
}
inline void interleave(Samples8x16 a, Samples8x16 b, Samples8x16& first, Samples8x16& second) {
    for (int i = 0; i < 4; ++i) {
        first.v[2 * i] = a.v[i];
        first.v[2 * i + 1] = b.v[i];
        second.v[2 * i] = a.v[4 + i];
        second.v[2 * i + 1] = b.v[4 + i];
    }
}

#endif

} // namespace mpeg
