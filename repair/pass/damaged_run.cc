#include "repair/pass/damaged_run.h"

#include <cstdint>
#include <cstring>

#include "repair/pass/unicode_escape.h"
#include "repair/pass/utf8.h"

namespace repair {

namespace {

bool IsContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// Inlined into the loops that read a run's units: a dense document is
// mostly runs, and a call per unit costs more than reading it.
[[gnu::always_inline]] inline size_t EscapedUnit(std::string_view text,
                                                 size_t pos,
                                                 unsigned char* byte) {
  if (text.size() - pos < 6) return 0;
  // "\UFF" with either case of F, in one compare: setting bit 5 of the two
  // Fs turns F into f and leaves f as it is.
  static constexpr unsigned char kUnitBytes[4] = {'\\', 'U', 'f', 'f'};
  static constexpr unsigned char kCaseBits[4] = {0, 0, 0x20, 0x20};
  uint32_t head, pattern, case_bits;
  std::memcpy(&head, text.data() + pos, 4);
  std::memcpy(&pattern, kUnitBytes, 4);
  std::memcpy(&case_bits, kCaseBits, 4);
  if ((head | case_bits) != pattern) return 0;
  const int high = HexDigitValue(text[pos + 4]);
  const int low = HexDigitValue(text[pos + 5]);
  if ((high | low) < 0) return 0;
  *byte = static_cast<unsigned char>(high << 4 | low);
  return 6;
}

[[gnu::always_inline]] inline size_t RawUnit(std::string_view text, size_t pos,
                                             unsigned char* byte) {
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

// A unit of either form.
size_t AnyUnit(std::string_view text, size_t pos, unsigned char* byte) {
  const size_t length = EscapedUnit(text, pos, byte);
  return length != 0 ? length : RawUnit(text, pos, byte);
}

// The unit of `kForm` at text[pos], as EscapedUnitAt and RawUnitAt.
template <RunForm kForm>
[[gnu::always_inline]] inline size_t UnitAt(std::string_view text, size_t pos,
                                            unsigned char* byte) {
  return kForm == RunForm::kEscaped ? EscapedUnit(text, pos, byte)
                                    : RawUnit(text, pos, byte);
}

// Whether a unit of the form other than kForm is at text[pos]: where a run
// of kForm's units ends, it makes the run a mixed one.
template <RunForm kForm>
bool OtherFormAt(std::string_view text, size_t pos) {
  unsigned char ignored;
  return kForm == RunForm::kEscaped ? RawUnit(text, pos, &ignored) != 0
                                    : EscapedUnit(text, pos, &ignored) != 0;
}

// The end of the units of either form from text[pos] on, the rest of a
// mixed run, each byte told to `saw`.
template <typename Saw>
size_t EndOfAnyUnits(std::string_view text, size_t pos, Saw saw) {
  unsigned char byte;
  while (const size_t length = AnyUnit(text, pos, &byte)) {
    saw(byte);
    pos += length;
  }
  return pos;
}

// The bytes of the run's units from text[pos] on, appended to *bytes;
// returns the run's end and says whether it is mixed.
template <RunForm kForm>
size_t ReadUnits(std::string_view text, size_t pos, std::string* bytes,
                 bool* mixed) {
  // Grown a little at a time: zero-filling room for a long run's every
  // possible unit would cost more than the run.
  constexpr size_t kGrowth = 256;
  unsigned char byte;
  size_t stored = bytes->size();
  bool ignored;
  if (mixed == nullptr) mixed = &ignored;
  *mixed = false;
  for (;;) {
    if (stored == bytes->size()) bytes->resize(stored + kGrowth);
    size_t length = UnitAt<kForm>(text, pos, &byte);
    if (length == 0 && (*mixed || OtherFormAt<kForm>(text, pos))) {
      *mixed = true;
      length = AnyUnit(text, pos, &byte);
    }
    if (length == 0) break;
    (*bytes)[stored++] = static_cast<char>(byte);
    pos += length;
  }
  bytes->resize(stored);
  return pos;
}

// ConvertRun for units of one form, writing in `kOutput`'s: the run's one
// judgement, made in the one read that also writes what the writer's output
// stands for. A layer below a run is raw units, written in the run's form.
template <RunForm kForm, RunForm kOutput = kForm>
RunJudgement ConvertUnits(std::string_view text, size_t pos, BlockWriter* out) {
  const auto unit_at = [&](size_t at, unsigned char* byte) {
    return UnitAt<kForm>(text, at, byte);
  };
  std::string* const buffer = out != nullptr ? out->buffer() : nullptr;
  const size_t written_before = buffer != nullptr ? buffer->size() : 0;
  // What is written goes through a small array first: appending each
  // character to the buffer costs more than the character.
  char pending[1024];
  size_t pending_size = 0;
  const auto hand_on = [&] {
    buffer->append(pending, pending_size);
    pending_size = 0;
  };
  const size_t start = pos;
  bool writers_output = true;
  // What looks like damage: a lead byte right before a continuation byte.
  // The writer's output always does, so a run whose first characters were
  // the writer's does; anything else is watched byte by byte from the first
  // character that is not the writer's.
  bool looks_damaged = false;
  int previous = -1;
  const auto saw = [&](unsigned char byte) {
    if (previous >= 0xC0 && IsContinuation(byte)) looks_damaged = true;
    previous = byte;
  };
  unsigned char byte;
  while (const size_t length = unit_at(pos, &byte)) {
    if (!writers_output) {
      saw(byte);
      pos += length;
      continue;
    }
    // A character: a lead byte from C2 on and the units of its sequence.
    char sequence[4] = {static_cast<char>(byte)};
    const size_t needed = byte < 0xC2 ? 0 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    size_t got = 1;
    size_t next = pos + length;
    while (got < needed) {
      unsigned char continuation;
      const size_t unit = unit_at(next, &continuation);
      if (unit == 0) break;
      sequence[got++] = static_cast<char>(continuation);
      next += unit;
    }
    char32_t code_point = 0;
    if (needed == 0 || got < needed ||
        utf8::Decode(std::string_view(sequence, needed), 0, &code_point) != needed) {
      writers_output = false;  // and this unit is read again, byte by byte
      looks_damaged = pos > start;
      continue;
    }
    if (buffer != nullptr) {
      if (pending_size > sizeof pending - kMaxEscapeSize) hand_on();
      if constexpr (kOutput == RunForm::kEscaped) {
        pending_size = static_cast<size_t>(
            PutEscape(code_point, pending + pending_size) - pending);
      } else {
        std::memcpy(pending + pending_size, sequence, needed);
        pending_size += needed;
      }
    }
    pos = next;
  }
  RunJudgement judged;
  judged.form = kForm;
  // The writer wrote one form: a run that goes on in the other is not its
  // output, whatever its bytes.
  if (OtherFormAt<kForm>(text, pos)) {
    if (writers_output) looks_damaged = pos > start;
    writers_output = false;
    judged.form = RunForm::kMixed;
    pos = EndOfAnyUnits(text, pos, saw);
  }
  judged.end = pos;
  judged.verdict = writers_output && pos > start ? RunVerdict::kRepair
                   : looks_damaged               ? RunVerdict::kLeave
                                                 : RunVerdict::kNotDamage;
  if (buffer != nullptr) {
    if (judged.verdict == RunVerdict::kRepair) {
      hand_on();
    } else {
      buffer->resize(written_before);
    }
  }
  return judged;
}

// Whether the run `layer` (the UTF-8 of what a run stands for) is, whole,
// the writer's output once more: raw units, one run, that decode.
bool IsALayer(std::string_view layer) {
  const RunJudgement below = ConvertUnits<RunForm::kRaw>(layer, 0, nullptr);
  return below.verdict == RunVerdict::kRepair && below.end == layer.size();
}

// Writes `text` (well-formed UTF-8) in kForm: its escapes, or itself.
template <RunForm kForm>
void WriteInForm(std::string_view text, BlockWriter* out) {
  std::string* const buffer = out->buffer();
  if constexpr (kForm == RunForm::kRaw) {
    buffer->append(text);
  } else {
    char escape[kMaxEscapeSize];
    for (size_t pos = 0; pos < text.size();) {
      char32_t code_point = 0;
      const size_t length = utf8::Decode(text, pos, &code_point);
      if (length == 0) break;  // never: every layer is well-formed
      buffer->append(escape, static_cast<size_t>(PutEscape(code_point, escape) - escape));
      pos += length;
    }
  }
}

// Peels the layers below the run at text[start] that `judged` found to be
// the writer's output, and writes what the last one stands for in place of
// what the run's own conversion wrote (from `written_before` in the
// buffer, which nothing has flushed yet). Rare, so kept out of the way of
// the common case.
template <RunForm kForm>
[[gnu::noinline, gnu::cold]] void PeelLayers(std::string_view text, size_t start,
                                             BlockWriter* out, size_t written_before,
                                             RunJudgement* judged, std::string* becomes) {
  // The UTF-8 of what the run stands for, one layer further each time, in
  // buffers kept from run to run: most runs looked at have no layer.
  thread_local std::string layer;
  thread_local std::string below;
  layer.clear();
  ReadUnits<kForm>(text, start, &layer, nullptr);
  const unsigned layers_before = judged->layers;
  for (;;) {
    if (IsALayer(layer)) {
      below.clear();
      ReadUnits<RunForm::kRaw>(layer, 0, &below, nullptr);
    } else if (std::optional<Misreading> misreading = ReadBack(layer)) {
      below = std::move(misreading->text);
      judged->code_page = misreading->code_page;
    } else {
      break;
    }
    ++judged->layers;
    layer.swap(below);
  }
  if (judged->layers == layers_before) return;
  if (out != nullptr) {
    out->buffer()->resize(written_before);
    WriteInForm<kForm>(layer, out);
  }
  if (becomes != nullptr) *becomes = layer;
}

// Whether a run whose first byte (the first of what it stands for) is
// `first` may have layers below: those begin with a U+FFhh character (EF),
// or with a character that a code page has for a UTF-8 lead byte (C2-F4):
// Latin-1 and Windows-1252 have U+00C2-U+00F4 (C3), MacRoman also has
// characters that begin C2, C5, C6, E2 and EF.
bool MayHaveLayers(unsigned char first) {
  return first == 0xEF || first == 0xC3 || first == 0xC2 || first == 0xE2 ||
         first == 0xC5 || first == 0xC6;
}

// The first character that the run of kForm at text[start] stands for, or
// a value above U+10FFFF when its first units are no character.
template <RunForm kForm>
char32_t FirstCharacter(std::string_view text, size_t start) {
  char bytes[4];
  size_t count = 0;
  unsigned char byte;
  while (count < sizeof bytes) {
    const size_t length = UnitAt<kForm>(text, start, &byte);
    if (length == 0) break;
    bytes[count++] = static_cast<char>(byte);
    start += length;
  }
  char32_t first = 0x110000;
  if (count == 0 || utf8::Decode(std::string_view(bytes, count), 0, &first) == 0) {
    return 0x110000;
  }
  return first;
}

}  // namespace

size_t EscapedUnitAt(std::string_view text, size_t pos, unsigned char* byte) {
  return EscapedUnit(text, pos, byte);
}

size_t RawUnitAt(std::string_view text, size_t pos, unsigned char* byte) {
  return RawUnit(text, pos, byte);
}

size_t ReadRun(std::string_view text, size_t start, RunForm form,
               std::string* bytes, bool* mixed) {
  bool ignored;
  if (mixed == nullptr) mixed = &ignored;
  return form == RunForm::kEscaped
             ? ReadUnits<RunForm::kEscaped>(text, start, bytes, mixed)
             : ReadUnits<RunForm::kRaw>(text, start, bytes, mixed);
}

RunJudgement ConvertRun(std::string_view text, size_t start, RunForm form,
                        BlockWriter* out, std::string* becomes) {
  const size_t written_before = out != nullptr ? out->buffer()->size() : 0;
  RunJudgement judged = form == RunForm::kEscaped
                            ? ConvertUnits<RunForm::kEscaped>(text, start, out)
                            : ConvertUnits<RunForm::kRaw>(text, start, out);
  // Layers are looked for only below a run whose first byte may begin one;
  // the rest pay nothing for them.
  // A run of one character has none: a layer below stands for one byte
  // per character of the run, and one byte above 7F is no UTF-8.
  bool may_have_layers = false;
  unsigned char first = 0;
  if (judged.verdict == RunVerdict::kRepair && (out != nullptr || becomes != nullptr) &&
      (form == RunForm::kEscaped ? EscapedUnit(text, start, &first)
                                 : RawUnit(text, start, &first)) != 0 &&
      MayHaveLayers(first)) {
    const size_t units = form == RunForm::kEscaped ? (judged.end - start) / 6
                                                   : (judged.end - start) / 3;
    if (units > (first < 0xE0 ? 2u : first < 0xF0 ? 3u : 4u)) {
      const char32_t character = form == RunForm::kEscaped
                                     ? FirstCharacter<RunForm::kEscaped>(text, start)
                                     : FirstCharacter<RunForm::kRaw>(text, start);
      may_have_layers = (character >= 0xFF00 && character <= 0xFFFF) ||
                        MayBeginMisreading(character);
    }
  }
  if (may_have_layers) {
    if (form == RunForm::kEscaped) {
      PeelLayers<RunForm::kEscaped>(text, start, out, written_before, &judged, becomes);
    } else {
      PeelLayers<RunForm::kRaw>(text, start, out, written_before, &judged, becomes);
    }
  }
  if (out != nullptr && judged.verdict == RunVerdict::kRepair) out->FlushIfFull();
  return judged;
}

void WriteInForm(std::string_view text, RunForm form, BlockWriter* out) {
  if (form == RunForm::kEscaped) {
    WriteInForm<RunForm::kEscaped>(text, out);
  } else {
    WriteInForm<RunForm::kRaw>(text, out);
  }
  out->FlushIfFull();
}

std::string RunAsShown(std::string_view bytes, size_t max_characters) {
  std::string shown;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == max_characters) return shown + "\xE2\x80\xA6";  // U+2026
    utf8::Append(0xFF00 | static_cast<unsigned char>(bytes[i]), &shown);
  }
  return shown;
}

}  // namespace repair
