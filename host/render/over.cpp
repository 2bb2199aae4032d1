/*
 * Blends a row of premultiplied pixels over another in place, four at a time with SSE2 or channel
 * by channel without it. Both ways round alike, so the picture does not depend on which one was
 * built.
 */
#include "over.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host::render {

void over_row(uint32_t* target, const uint32_t* source, int count) {
#if defined(__SSE2__)
    // The high half of t * 257 is (t + t / 256) / 256 in one multiplication. t is at most 255 *
    // 255 + 128 = 65153, so it fits 16 bits.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), by_257 = _mm_set1_epi16(0x0101);
    const __m128i all_channels = _mm_set1_epi16(0x00FF), opaque_alpha = _mm_set1_epi32(0xFF);
    // d * ia / 255 on 16-bit lanes as Pixman rounds it: (t + t / 256) / 256 with t = d * ia + 128.
    auto scale = [&](__m128i d, __m128i ia) { return _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(d, ia), half), by_257); };
    auto over = [&](__m128i s, __m128i d) {
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));  // each pixel's alpha on two 16-bit lanes
        // The exclusive or with 0xFF turns alpha into 255 - alpha, repeated on all four channels
        // of each pixel.
        const __m128i low = scale(_mm_unpacklo_epi8(d, zero), _mm_xor_si128(_mm_unpacklo_epi32(pairs, pairs), all_channels));
        const __m128i high = scale(_mm_unpackhi_epi8(d, zero), _mm_xor_si128(_mm_unpackhi_epi32(pairs, pairs), all_channels));
        return _mm_adds_epu8(s, _mm_packus_epi16(low, high));
    };
    int i = 0;
    for (; i + 4 <= count; i += 4) {  // four pixels at a time, the clear and opaque ones quickly
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        // Taken only when all four are opaque: 255 - alpha is then 0 and blending would give the
        // source anyway.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), opaque_alpha)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), s);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) != 0xFFFF) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), over(s, d));
        }
    }
    // The last one to three pixels use the same blend, with the unused lanes zero.
    for (; i < count; ++i)
        target[i] = uint32_t(_mm_cvtsi128_si32(over(_mm_cvtsi32_si128(int(source[i])), _mm_cvtsi32_si128(int(target[i])))));
#else
    for (int i = 0; i < count; ++i) {
        const uint32_t s = source[i], d = target[i], ia = 255 - (s >> 24);
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // With d = 200 and source alpha 128, ia is 127 and t is 25528, which comes to 100; a
            // source channel of 64 then gives 164.
            const uint32_t t = (d >> shift & 0xFF) * ia + 0x80;
            out |= std::min<uint32_t>(255, (s >> shift & 0xFF) + ((t + (t >> 8)) >> 8)) << shift;
        }
        target[i] = out;
    }
#endif
}

}  // namespace host::render
