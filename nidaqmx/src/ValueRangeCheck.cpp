/*
 * Answers whether a whole block of samples lies between two bounds, both included, with NaN
 * counted as outside. allWithin picks the path: 16 values a round with AVX where the processor has
 * it, otherwise one value at a time. The vector path leaves what remains after its last full round
 * to the scalar loop, so both paths give the same answer, and an empty block passes.
 */
#include "nidaqmx/ValueRangeCheck.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace nidaqmxadaptor {

namespace {

bool within(double value, double min, double max) {
    // Written so that NaN fails too.
    return value >= min && value <= max;
}

bool tailWithin(const double* data, std::size_t from, std::size_t count, double min, double max) {
    // There is no early return on a bad value; the block is read to its end either way.
    bool fit = true;
    for (std::size_t i = from; i < count; ++i) {
        fit &= within(data[i], min, max);
    }
    return fit;
}

}  // namespace

bool allWithinScalar(const double* data, std::size_t count, double min, double max) {
    return tailWithin(data, 0, count, min, max);
}

#if defined(__x86_64__) || defined(__i386__)

// Every comparison is "not at least min" or "not at most max", which holds for NaN as well;
// four accumulators, so that no step waits for the one before.
__attribute__((target("avx"))) bool allWithinAvx(const double* data, std::size_t count, double min,
                                                 double max) {
    const __m256d low = _mm256_set1_pd(min);
    const __m256d high = _mm256_set1_pd(max);
    // A lambda does not take over the target of the function around it, so it has to name avx
    // itself.
    const auto outside = [&](std::size_t at) __attribute__((target("avx"))) {
        const __m256d four = _mm256_loadu_pd(data + at);
        return _mm256_or_pd(_mm256_cmp_pd(four, low, _CMP_NGE_UQ),
                            _mm256_cmp_pd(four, high, _CMP_NLE_UQ));
    };
    __m256d a = _mm256_setzero_pd();
    __m256d b = a;
    __m256d c = a;
    __m256d d = a;
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        a = _mm256_or_pd(a, outside(i));
        b = _mm256_or_pd(b, outside(i + 4));
        c = _mm256_or_pd(c, outside(i + 8));
        d = _mm256_or_pd(d, outside(i + 12));
    }
    // A failed comparison fills its lane with ones, so one set sign bit in the merged masks means
    // a value outside.
    const bool fit = _mm256_movemask_pd(_mm256_or_pd(_mm256_or_pd(a, b), _mm256_or_pd(c, d))) == 0;
    // With 35 values the loop stops at i = 32 and the tail checks the last 3.
    return tailWithin(data, i, count, min, max) && fit;
}

#endif

bool allWithin(const double* data, std::size_t count, double min, double max) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx = __builtin_cpu_supports("avx");
    return avx ? allWithinAvx(data, count, min, max) : allWithinScalar(data, count, min, max);
#else
    return allWithinScalar(data, count, min, max);
#endif
}

}  // namespace nidaqmxadaptor
