#include "repair/pass/byte_search.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__) && defined(__ARM_NEON) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#include <arm_neon.h>
// NEON is part of every 64-bit Arm processor (Apple silicon, Graviton,
// the Raspberry Pi 3 on): sixteen bytes per compare, as SSE2. Its across-
// vector maximum (UMAXV) tells whether a block holds any match, and the
// first match's position comes from a 64-bit mask of four bits per byte
// (SHRN), since NEON has no byte mask as SSE2's PMOVMSKB.
#define QUILLMEND_NEON 1
#endif

namespace repair {

#if defined(QUILLMEND_NEON)
namespace {

uint8x16_t Load(const char* at) { return vld1q_u8(reinterpret_cast<const uint8_t*>(at)); }

// Whether any byte of `matches` (each 00 or FF) is set.
bool Any(uint8x16_t matches) { return vmaxvq_u8(matches) != 0; }

// The index of the first byte set in `matches` (each 00 or FF), or 16:
// narrowed by four bits, each byte leaves a nibble of a 64-bit mask, in order.
size_t FirstSet(uint8x16_t matches) {
  const uint64_t nibbles = vget_lane_u64(
      vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(matches), 4)), 0);
  return nibbles == 0 ? 16 : static_cast<size_t>(__builtin_ctzll(nibbles)) / 4;
}

}  // namespace
#endif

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
#elif defined(QUILLMEND_NEON)
  const uint8x16_t want_a = vdupq_n_u8(static_cast<uint8_t>(a));
  const uint8x16_t want_b = vdupq_n_u8(static_cast<uint8_t>(b));
  const uint8x16_t want_c = vdupq_n_u8(static_cast<uint8_t>(c));
  const auto matches = [&](size_t at) {
    const uint8x16_t bytes = Load(data + at);
    return vorrq_u8(vorrq_u8(vceqq_u8(bytes, want_a), vceqq_u8(bytes, want_b)),
                    vceqq_u8(bytes, want_c));
  };
  while (pos + 64 <= size) {
    if (Any(vorrq_u8(vorrq_u8(matches(pos), matches(pos + 16)),
                     vorrq_u8(matches(pos + 32), matches(pos + 48))))) {
      break;
    }
    pos += 64;
  }
  while (pos + 16 <= size) {
    const size_t first = FirstSet(matches(pos));
    if (first < 16) return pos + first;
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
  const __m128i last_control = _mm_set1_epi8(0x1F);
  const auto load = [&](size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
  };
  // Signed, the bytes above 1F are printable ASCII: every other byte is a
  // control or above 7F, and the search stops there, but at a line feed.
  const auto passes = [&](__m128i bytes) {
    return _mm_or_si128(_mm_cmpgt_epi8(bytes, last_control), _mm_cmpeq_epi8(bytes, line_feed));
  };
  // All bits of each byte of the result set where the search stops.
  const auto stops = [&](__m128i bytes) {
    return _mm_or_si128(_mm_andnot_si128(passes(bytes), _mm_set1_epi8(-1)),
                        _mm_cmpeq_epi8(bytes, backslash));
  };
  // Sixty-four bytes a round: the round goes on when every byte of it
  // passes and none is a backslash, which takes no negation at all.
  while (pos + 64 <= size) {
    const __m128i b0 = load(pos), b1 = load(pos + 16), b2 = load(pos + 32), b3 = load(pos + 48);
    const __m128i all_pass = _mm_and_si128(_mm_and_si128(passes(b0), passes(b1)),
                                           _mm_and_si128(passes(b2), passes(b3)));
    const __m128i any_backslash =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b0, backslash), _mm_cmpeq_epi8(b1, backslash)),
                     _mm_or_si128(_mm_cmpeq_epi8(b2, backslash), _mm_cmpeq_epi8(b3, backslash)));
    if (_mm_movemask_epi8(_mm_andnot_si128(any_backslash, all_pass)) != 0xFFFF) break;
    pos += 64;
  }
  while (pos + 16 <= size) {
    const int mask = _mm_movemask_epi8(stops(load(pos)));
    if (mask != 0) return pos + static_cast<size_t>(__builtin_ctz(mask));
    pos += 16;
  }
#elif defined(QUILLMEND_NEON)
  const uint8x16_t backslash = vdupq_n_u8('\\');
  const uint8x16_t line_feed = vdupq_n_u8('\n');
  const int8x16_t last_control = vdupq_n_s8(0x1F);
  // As SSE2's: signed, the bytes above 1F are printable ASCII. A byte
  // stops the search when it is a backslash or does not pass (ORN).
  const auto stops = [&](size_t at) {
    const uint8x16_t bytes = Load(data + at);
    const uint8x16_t passes = vorrq_u8(vcgtq_s8(vreinterpretq_s8_u8(bytes), last_control),
                                       vceqq_u8(bytes, line_feed));
    return vornq_u8(vceqq_u8(bytes, backslash), passes);
  };
  while (pos + 64 <= size) {
    if (Any(vorrq_u8(vorrq_u8(stops(pos), stops(pos + 16)),
                     vorrq_u8(stops(pos + 32), stops(pos + 48))))) {
      break;
    }
    pos += 64;
  }
  while (pos + 16 <= size) {
    const size_t first = FirstSet(stops(pos));
    if (first < 16) return pos + first;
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
#elif defined(QUILLMEND_NEON)
  // Each match adds one to its byte of a vector of counters (a compare's
  // FF is minus one), added up before any of them can pass 255.
  const uint8x16_t want = vdupq_n_u8(static_cast<uint8_t>(c));
  while (pos + 16 <= size) {
    const size_t blocks = std::min<size_t>((size - pos) / 16, 255);
    uint8x16_t counters = vdupq_n_u8(0);
    for (size_t block = 0; block < blocks; ++block, pos += 16) {
      counters = vsubq_u8(counters, vceqq_u8(Load(data + pos), want));
    }
    count += vaddlvq_u8(counters);
  }
#endif
  for (; pos < size; ++pos) count += data[pos] == c;
  return count;
}

}  // namespace repair
