#include "repair/document/visible_text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "repair/pass/utf8.h"

namespace repair {

namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// The characters shown as <U+XXXX>: Unicode's own answer to "what does a
// reader not see", not a list of our choosing. It is every code point of
// general category Cc (controls, C0 and C1), Cf (format characters: the
// direction marks, embeddings, overrides and isolates, zero-width spaces
// and joiners, the byte order mark, tags...), Zl and Zp (U+2028, U+2029,
// which break a line where no line feed is) together with every
// Default_Ignorable_Code_Point, the characters a renderer draws as nothing
// when it does not support them (soft hyphen, Hangul fillers, variation
// selectors, and code points reserved for more of them). Spaces (Zs) are
// not in it: a reader sees a space. Private-use characters are not either:
// a font document may well draw them.
//
// Unicode 17.0, as JavaScript's \p{Cc}, \p{Cf}, \p{Zl}, \p{Zp} and
// \p{Default_Ignorable_Code_Point} give it. The page takes this table
// itself (web/invisible_ranges.cc writes it into web/visible_text.js at
// build time). With a newer Unicode, the ranges come from Node:
//   node -e 'const re = /[\p{Cc}\p{Cf}\p{Zl}\p{Zp}\p{DI}]/u; let s = -1;
//     for (let c = 0; c <= 0x110000; ++c) {
//       const m = c < 0x110000 && re.test(String.fromCodePoint(c));
//       if (m && s < 0) s = c;
//       if (!m && s >= 0) { console.log(s.toString(16), (c - 1).toString(16)); s = -1; } }'
constexpr CodePointRange kInvisible[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},
    {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

}  // namespace

bool IsInvisible(char32_t code_point) {
  // The first range that does not end before the code point holds it, if
  // any does.
  const auto* range = std::lower_bound(
      std::begin(kInvisible), std::end(kInvisible), code_point,
      [](const CodePointRange& r, char32_t c) { return r.last < c; });
  return range != std::end(kInvisible) && range->first <= code_point;
}

std::string VisibleText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    char32_t code_point = 0;
    const size_t length = utf8::Decode(text, pos, &code_point);
    if (length == 0) {
      shown += text[pos++];
      continue;
    }
    if (IsInvisible(code_point)) {
      char form[16];
      std::snprintf(form, sizeof form, "<U+%04X>",
                    static_cast<unsigned>(code_point));
      shown += form;
    } else {
      shown.append(text, pos, length);
    }
    pos += length;
  }
  return shown;
}

std::string WarningAsShown(WarningKind kind, std::string_view bytes) {
  if (kind != WarningKind::kNotUtf8) return VisibleText(bytes);
  std::string shown;
  for (const char byte : bytes) {
    char form[8];
    std::snprintf(form, sizeof form, "<%02X>", static_cast<unsigned char>(byte));
    shown += form;
  }
  return shown;
}

}  // namespace repair
