/*
 * Reads chains of units that each carry one byte, either the escape \UFFhh or the raw UTF-8
 * character U+FFhh, into bytes; judges whether those bytes look like damaged UTF-8; and writes a
 * repaired chain back. ReadChain picks EscapedUnitAt or RawUnitAt by the chain's form and collects
 * bytes until a unit fails. JudgeChain decides on those bytes, WriteRepairedChain writes them in
 * the same form, and ChainAsShown renders them for messages.
 */
#include "repair/damaged_chain.h"

#include "repair/unicode_escape.h"
#include "repair/utf8.h"

namespace repair {

namespace {

// Either letter case counts; -1 for any other character makes the caller see no unit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

}  // namespace

// Only "\UFF" in upper case, then two hex digits: "\UFF41" gives the byte 0x41 and a length of 6;
// anything else gives 0.
size_t EscapedUnitAt(std::string_view text, size_t pos, unsigned char* byte) {
  if (text.size() - pos < 6 || text[pos] != '\\' || text[pos + 1] != 'U' ||
      text[pos + 2] != 'F' || text[pos + 3] != 'F') {
    return 0;
  }
  const int high = HexValue(text[pos + 4]);
  const int low = HexValue(text[pos + 5]);
  if (high < 0 || low < 0) return 0;
  *byte = static_cast<unsigned char>(high << 4 | low);
  return 6;
}

size_t RawUnitAt(std::string_view text, size_t pos, unsigned char* byte) {
  if (text.size() - pos < 3) return 0;
  const auto at = [&](size_t i) {
    return static_cast<unsigned char>(text[pos + i]);
  };
  // U+FF00-U+FFFF: EF, then BC-BF, then a continuation byte.
  if (at(0) != 0xEF || at(1) < 0xBC || at(1) > 0xBF || !IsContinuation(at(2))) {
    return 0;
  }
  *byte = static_cast<unsigned char>((at(1) & 0x03) << 6 | (at(2) & 0x3F));
  return 3;
}

size_t ReadChain(std::string_view text, size_t start, ChainForm form,
                 std::string* bytes) {
  const auto unit_at = form == ChainForm::kEscaped ? EscapedUnitAt : RawUnitAt;
  size_t pos = start;
  unsigned char byte;
  // A length of 0 ends the loop, at the end of the text or at the first non-unit. Bytes are
  // appended to what `bytes` already holds, and the returned position is `start` when no unit is
  // there.
  while (const size_t length = unit_at(text, pos, &byte)) {
    bytes->push_back(static_cast<char>(byte));
    pos += length;
  }
  return pos;
}

// A byte of C0 or above followed by a continuation byte looks like a UTF-8 lead. Such a chain is
// repaired only if every byte is 80-FF and the whole is valid UTF-8. E3 81 82 is repaired, 41 C3
// A9 is left, and an empty chain is no damage.
ChainVerdict JudgeChain(std::string_view bytes) {
  bool all_high = true;
  bool looks_damaged = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    all_high = all_high && byte >= 0x80;
    if (byte >= 0xC0 && i + 1 < bytes.size() &&
        IsContinuation(static_cast<unsigned char>(bytes[i + 1]))) {
      looks_damaged = true;
    }
  }
  if (!looks_damaged) return ChainVerdict::kNotDamage;
  return all_high && utf8::IsValid(bytes) ? ChainVerdict::kRepair
                                          : ChainVerdict::kLeave;
}

void WriteRepairedChain(std::string_view bytes, ChainForm form,
                        BlockWriter* out) {
  // A raw chain's bytes are the repaired UTF-8 themselves.
  if (form == ChainForm::kRaw) {
    out->Write(bytes);
    return;
  }
  std::string* buffer = out->buffer();
  size_t pos = 0;
  while (pos < bytes.size()) {
    char32_t code_point;
    const size_t length = utf8::Decode(bytes, pos, &code_point);
    // Escapes already put in the buffer stay there.
    if (length == 0) return;  // not a repaired chain: nothing to write
    const size_t used = buffer->size();
    // Room for the longest escape is made first, then trimmed to the end that PutEscape returns.
    buffer->resize(used + kMaxEscapeSize);
    char* const end = PutEscape(code_point, buffer->data() + used);
    buffer->resize(static_cast<size_t>(end - buffer->data()));
    pos += length;
    out->FlushIfFull();
    buffer = out->buffer();
  }
}

// Each byte is shown as the character U+FF00 plus that byte. An ellipsis follows only when there
// are more than max_characters bytes: three bytes with a limit of 2 show two characters and the
// ellipsis.
std::string ChainAsShown(std::string_view bytes, size_t max_characters) {
  std::string shown;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == max_characters) return shown + "\xE2\x80\xA6";  // U+2026
    utf8::Append(0xFF00 | static_cast<unsigned char>(bytes[i]), &shown);
  }
  return shown;
}

}  // namespace repair
