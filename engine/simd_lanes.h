#pragma once

// Four records side by side for the SSE2 kernels: the four floats at one offset of four
// records become four lanes (one register per float) and go back the same way.

#include "platform/simd.h"

#if ZUMARO_SSE2

// Lanes of the floats p[0] … p[3] of four records: a holds every record's p[0], b its p[1]…
inline void gatherLanes(const float* p0, const float* p1, const float* p2, const float* p3,
                        __m128& a, __m128& b, __m128& c, __m128& d) {
    a = _mm_loadu_ps(p0);
    b = _mm_loadu_ps(p1);
    c = _mm_loadu_ps(p2);
    d = _mm_loadu_ps(p3);
    _MM_TRANSPOSE4_PS(a, b, c, d);
}

// The inverse: record k gets lane k of a, b, c and d as its p[0] … p[3].
inline void scatterLanes(__m128 a, __m128 b, __m128 c, __m128 d, float* p0, float* p1, float* p2,
                         float* p3) {
    _MM_TRANSPOSE4_PS(a, b, c, d);
    _mm_storeu_ps(p0, a);
    _mm_storeu_ps(p1, b);
    _mm_storeu_ps(p2, c);
    _mm_storeu_ps(p3, d);
}

inline __m128 lanesOf(float value) { return _mm_set1_ps(value); }

// (a.x·b.x + a.y·b.y) + a.z·b.z lane by lane, as dot() adds them.
inline __m128 dotLanes(__m128 ax, __m128 ay, __m128 az, __m128 bx, __m128 by, __m128 bz) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(ax, bx), _mm_mul_ps(ay, by)), _mm_mul_ps(az, bz));
}

// Lane by lane: a where the mask is set, else b.
inline __m128 selectLanes(__m128 mask, __m128 a, __m128 b) {
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

#endif
