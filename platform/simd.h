#pragma once

// ZUMARO_SSE2 is 1 where the SSE2 kernels are built: always on x86-64, unless the build asks
// for the portable code everywhere (cmake -DZUMARO_SIMD=OFF). Both give the same bits: the
// kernels do the portable code's arithmetic in the same order, four lanes at a time.
#if defined(__SSE2__) && !defined(ZUMARO_PORTABLE)
#define ZUMARO_SSE2 1
#include <emmintrin.h>
#else
#define ZUMARO_SSE2 0
#endif
