#include "repair/pass/byte_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace repair {

size_t FindAnyByte(std::string_view text, size_t pos, char a, char b, char c) {
  const char* const data = text.data();
  const size_t size = text.size();
#if defined(__SSE2__)
  // SSE2 is part of every x86-64 processor: sixteen bytes per compare, four
  // blocks per round so that the loop costs little beside the loads.
  const __m128i want_a = _mm_set1_epi8(a);
  const __m128i want_b = _mm_set1_epi8(b);
  const __m128i want_c = _mm_set1_epi8(c);
  const auto matches = [&](size_t at) {
    const __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, want_a),
                                     _mm_cmpeq_epi8(bytes, want_b)),
                        _mm_cmpeq_epi8(bytes, want_c));
  };
  while (pos + 64 <= size) {
    const __m128i any =
        _mm_or_si128(_mm_or_si128(matches(pos), matches(pos + 16)),
                     _mm_or_si128(matches(pos + 32), matches(pos + 48)));
    if (_mm_movemask_epi8(any) != 0) break;
    pos += 64;
  }
  while (pos + 16 <= size) {
    const int mask = _mm_movemask_epi8(matches(pos));
    if (mask != 0) return pos + static_cast<size_t>(__builtin_ctz(mask));
    pos += 16;
  }
#endif
  for (; pos < size; ++pos) {
    if (data[pos] == a || data[pos] == b || data[pos] == c) return pos;
  }
  return std::string_view::npos;
}

size_t FindSurveyStop(std::string_view text, size_t pos, bool* non_ascii) {
  const char* const data = text.data();
  const size_t size = text.size();
  bool high = false;  // a byte above 7F passed
#if defined(__SSE2__)
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i raw_lead = _mm_set1_epi8('\xEF');
  const __m128i line_feed = _mm_set1_epi8('\n');
  const __m128i last_control = _mm_set1_epi8(0x1F);
  const auto load = [&](size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
  };
  const auto stops = [&](__m128i bytes) {
    // Unsigned bytes up to 1F are those that the minimum leaves alone.
    const __m128i control =
        _mm_andnot_si128(_mm_cmpeq_epi8(bytes, line_feed),
                         _mm_cmpeq_epi8(_mm_min_epu8(bytes, last_control), bytes));
    return _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, backslash), _mm_cmpeq_epi8(bytes, raw_lead)),
        control);
  };
  __m128i passed = _mm_setzero_si128();  // the bytes passed, or-ed: bit 7 tells
  while (pos + 64 <= size) {
    const __m128i b0 = load(pos), b1 = load(pos + 16), b2 = load(pos + 32),
                  b3 = load(pos + 48);
    const __m128i any = _mm_or_si128(_mm_or_si128(stops(b0), stops(b1)),
                                     _mm_or_si128(stops(b2), stops(b3)));
    if (_mm_movemask_epi8(any) != 0) break;
    passed = _mm_or_si128(passed, _mm_or_si128(_mm_or_si128(b0, b1), _mm_or_si128(b2, b3)));
    pos += 64;
  }
  high = _mm_movemask_epi8(passed) != 0;
  while (pos + 16 <= size) {
    const __m128i bytes = load(pos);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops(bytes)));
    const unsigned highs = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (mask != 0) {
      const unsigned at = static_cast<unsigned>(__builtin_ctz(mask));
      *non_ascii = high || (highs & ((1u << at) - 1)) != 0;
      return pos + at;
    }
    high = high || highs != 0;
    pos += 16;
  }
#endif
  for (; pos < size; ++pos) {
    const auto byte = static_cast<unsigned char>(data[pos]);
    if (byte == '\\' || byte == 0xEF || (byte < 0x20 && byte != '\n')) {
      *non_ascii = high;
      return pos;
    }
    high = high || byte >= 0x80;
  }
  *non_ascii = high;
  return std::string_view::npos;
}

size_t CountByte(std::string_view text, char c) {
  const char* const data = text.data();
  const size_t size = text.size();
  size_t pos = 0;
  size_t count = 0;
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi8(c);
  while (pos + 16 <= size) {
    const __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
    count += static_cast<size_t>(
        __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, want)))));
    pos += 16;
  }
#endif
  for (; pos < size; ++pos) count += data[pos] == c;
  return count;
}

}  // namespace repair
