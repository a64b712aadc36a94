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

size_t FindSurveyStop(std::string_view text, size_t pos) {
  const char* const data = text.data();
  const size_t size = text.size();
#if defined(__SSE2__)
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i line_feed = _mm_set1_epi8('\n');
  const __m128i space = _mm_set1_epi8(' ');
  // All bits of each byte of the result set where the survey stops. Signed,
  // the bytes below a space are the controls and those above 7F: one
  // compare finds both.
  const auto stops = [&](size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    return _mm_or_si128(
        _mm_andnot_si128(_mm_cmpeq_epi8(bytes, line_feed), _mm_cmplt_epi8(bytes, space)),
        _mm_cmpeq_epi8(bytes, backslash));
  };
  while (pos + 64 <= size) {
    const __m128i any = _mm_or_si128(_mm_or_si128(stops(pos), stops(pos + 16)),
                                     _mm_or_si128(stops(pos + 32), stops(pos + 48)));
    if (_mm_movemask_epi8(any) != 0) break;
    pos += 64;
  }
  while (pos + 16 <= size) {
    const int mask = _mm_movemask_epi8(stops(pos));
    if (mask != 0) return pos + static_cast<size_t>(__builtin_ctz(mask));
    pos += 16;
  }
#endif
  for (; pos < size; ++pos) {
    const auto byte = static_cast<unsigned char>(data[pos]);
    if (byte == '\\' || byte >= 0x80 || (byte < 0x20 && byte != '\n')) return pos;
  }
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
