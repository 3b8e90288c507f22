#include "platform/gdi/pixel_rows.h"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SCRIVLET_X86_ROWS 1
#endif

namespace {

// The widening rule of Rgb565ToXrgb: each channel's high bits are repeated
// into its low bits.
inline std::uint32_t Widen(std::uint32_t v) {
  const std::uint32_t r5 = v >> 11, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
  return 0xFF000000u | (((r5 << 3) | (r5 >> 2)) << 16) | (((g6 << 2) | (g6 >> 4)) << 8) | ((b5 << 3) | (b5 >> 2));
}

#ifdef SCRIVLET_X86_ROWS
// In 16-bit lanes the repetition is one multiply per channel: with the
// channel's bits at the top of a lane, the high half of the product with a
// fitting constant is the channel with its high bits repeated below:
//   red   (v & 0xF800) * 264  >> 16 = (r5 * 33) >> 2 = r5 << 3 | r5 >> 2
//   green (v & 0x07E0) * 8320 >> 16 = (g6 * 65) >> 4 = g6 << 2 | g6 >> 4
//   blue  (v << 11)    * 264  >> 16 = (b5 * 33) >> 2 = b5 << 3 | b5 >> 2
// Green and blue then pair into one lane, alpha and red into the next, and
// interleaving the two gives the 32-bit pixels.

void WidenSse2(const std::uint16_t* s, std::uint32_t* d, int n) {
  const __m128i maskR = _mm_set1_epi16(static_cast<short>(0xF800)), maskG = _mm_set1_epi16(0x07E0);
  const __m128i kRB = _mm_set1_epi16(264), kG = _mm_set1_epi16(8320);
  const __m128i alpha = _mm_set1_epi16(static_cast<short>(0xFF00));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i r = _mm_mulhi_epu16(_mm_and_si128(v, maskR), kRB);
    const __m128i g = _mm_mulhi_epu16(_mm_and_si128(v, maskG), kG);
    const __m128i b = _mm_mulhi_epu16(_mm_slli_epi16(v, 11), kRB);
    const __m128i gb = _mm_or_si128(_mm_slli_epi16(g, 8), b), ar = _mm_or_si128(r, alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi16(gb, ar));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), _mm_unpackhi_epi16(gb, ar));
  }
  for (; i < n; ++i) d[i] = Widen(s[i]);
}

__attribute__((target("avx2"))) void WidenAvx2(const std::uint16_t* s, std::uint32_t* d, int n) {
  const __m256i maskR = _mm256_set1_epi16(static_cast<short>(0xF800)), maskG = _mm256_set1_epi16(0x07E0);
  const __m256i kRB = _mm256_set1_epi16(264), kG = _mm256_set1_epi16(8320);
  const __m256i alpha = _mm256_set1_epi16(static_cast<short>(0xFF00));
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    // The unpacks work within 128-bit halves; ordering the quarters 0 2 1 3
    // first makes their outputs the pixels 0-7 and 8-15.
    const __m256i v =
        _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), 0xD8);
    const __m256i r = _mm256_mulhi_epu16(_mm256_and_si256(v, maskR), kRB);
    const __m256i g = _mm256_mulhi_epu16(_mm256_and_si256(v, maskG), kG);
    const __m256i b = _mm256_mulhi_epu16(_mm256_slli_epi16(v, 11), kRB);
    const __m256i gb = _mm256_or_si256(_mm256_slli_epi16(g, 8), b), ar = _mm256_or_si256(r, alpha);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_unpacklo_epi16(gb, ar));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i + 8), _mm256_unpackhi_epi16(gb, ar));
  }
  WidenSse2(s + i, d + i, n - i);
}

__attribute__((target("avx2"))) void FillAvx2(std::uint16_t* d, std::ptrdiff_t n, std::uint16_t value) {
  const __m256i v = _mm256_set1_epi16(static_cast<short>(value));
  std::ptrdiff_t i = 0;
  for (; i + 16 <= n; i += 16) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), v);
  std::fill(d + i, d + n, value);
}

// Read before this file's initialisation (a static object drawing early), it
// is still false and the SSE2 forms run, which give the same pixels.
const bool g_bAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

}  // namespace

void FillRow16(std::uint16_t* d, std::ptrdiff_t n, std::uint16_t value) {
  if (n <= 0) return;
#ifdef SCRIVLET_X86_ROWS
  if (g_bAvx2) {
    FillAvx2(d, n, value);
    return;
  }
#endif
  std::fill(d, d + n, value);
}

void WidenRow565(const std::uint16_t* s, std::uint32_t* d, int n) {
#ifdef SCRIVLET_X86_ROWS
  if (g_bAvx2)
    WidenAvx2(s, d, n);
  else
    WidenSse2(s, d, n);
#else
  for (int i = 0; i < n; ++i) d[i] = Widen(s[i]);
#endif
}
