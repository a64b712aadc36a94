// Any text, asked where positions are, left to right: nothing breaks, every
// field is UTF-8 of at most kMaxLocationCharacters characters, an item comes
// only with a "code" key, and a finder that has gone through the positions
// before says the same as a new one asked for that position alone (what it
// read ahead for an earlier position changes nothing).
//
// The first byte chooses the root; the rest is the text. A short text is
// asked about every position; a long one about positions spread over it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "repair/pass/location.h"
#include "repair/pass/utf8.h"

namespace {

void CheckField(std::string_view field) {
  Check(repair::utf8::IsValid(field), "a location field is UTF-8");
  Check(repair::utf8::ByteOffsetOfCharacter(
            field, repair::kMaxLocationCharacters) == field.size(),
        "a location field is no longer than its limit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const repair::TextRoot root =
      (data[0] & 1) != 0 ? repair::TextRoot::kGlyph : repair::TextRoot::kFont;
  const std::string_view text(reinterpret_cast<const char*>(data + 1),
                              size - 1);

  constexpr size_t kEveryPosition = 512;
  const size_t step = text.size() <= kEveryPosition ? 1 : text.size() / 64 + 1;
  repair::LocationFinder finder(text, root);
  for (size_t pos = 0; pos <= text.size() + 1; pos += step) {
    const repair::Location where = finder.At(pos);
    CheckField(where.key);
    CheckField(where.item);
    CheckField(where.glyph);
    CheckField(where.layer);
    Check(where.item.empty() || where.key == "code", "only a code has an item");
    Check(finder.At(pos) == where, "asking again gives the same location");
    Check(repair::LocationFinder(text, root).At(pos) == where,
          "a new finder gives the same location as one asked before");
  }
  return 0;
}
