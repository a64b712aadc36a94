/*
 * Builds the benchmark documents from one seeded splitmix64 generator per document, so equal
 * options give equal text. WriteDocument writes a header, glyph entries and a footer into a
 * BlockWriter's buffer and hands it on in blocks of whole glyphs; WritePackage writes the same
 * pieces as separate files; WriteSingleRunDocument writes only an unclosed damaged note. Every
 * character from U+0080 up passes through AppendText, which writes it damaged (one "\UFF" escape
 * per UTF-8 byte) or intact (one \U escape per UTF-16 unit). Resave can then turn those escapes
 * into raw UTF-8. Random numbers are drawn in a fixed order, so adding or removing a draw in any
 * Append function changes every byte after it.
 */
#include "bench/document_generator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "repair/pass/utf8.h"

namespace repair_bench {

namespace {

// Note text, written as code points so that the source stays ASCII.
constexpr std::u32string_view kJapanese[] = {
    U"\u3072\u3089\u304C\u306A\u306E\u300C\u3042\u300D\u306B\u5408\u308F\u305B"
    U"\u305F\u5E45\u3002",
    U"\u7E26\u66F8\u304D\u7528\u306E\u5B57\u5F62\u3092\u78BA\u8A8D\u3059\u308B"
    U"\u3053\u3068",
    U"\u53E5\u8AAD\u70B9\u306E\u4F4D\u7F6E\u3092\u8ABF\u6574\u3057\u305F",
    U"\u753B\u6570\u304C\u591A\u3044\u306E\u3067\u7DDA\u3092\u7D30\u304F\u3059"
    U"\u308B",
    U"\u30AB\u30BF\u30AB\u30CA\u306E\u6255\u3044\u3092\u5C11\u3057\u77ED\u304F",
    U"\u65E7\u5B57\u4F53\u3068\u65B0\u5B57\u4F53\u306E\u4E21\u65B9\u3092\u53CE"
    U"\u9332",
    U"\u7B2C\u4E8C\u6C34\u6E96\u306E\u6F22\u5B57\u3001\u8981\u78BA\u8A8D",
    U"\u660E\u671D\u4F53\u306E\u9AA8\u683C\u306B\u5408\u308F\u305B\u308B",
};
constexpr std::u32string_view kLatin[] = {
    U"R\u00E9gulier",
    U"Gr\u00F6\u00DFe pr\u00FCfen",
    U"\u00C5ngstr\u00F6m",
    U"fa\u00E7ade",
    U"cr\u00E8me br\u00FBl\u00E9e",
    U"Dvo\u0159\u00E1k",
    U"\u0141\u00F3d\u017A",
    U"S\u00E3o Paulo",
    U"na\u00EFve co\u00F6peration",
    U"\u00C6r\u00F8sk\u00F8bing",
    U"\u201Ca\u201D \u2013 \u201C\u00E4\u201D",
};
constexpr std::u32string_view kEmoji[] = {
    U"\U0001F44D", U"\U0001F389", U"\u270D\uFE0F",         U"\U0001F600",
    U"\U0001F524", U"\u2705",     U"\U0001F1EF\U0001F1F5",
};
constexpr std::u32string_view kAscii[] = {
    U"Width matches", U"check the overshoot", U"see uni3042",
    U"TODO:",         U"v2 outline",          U"kern with the comma",
};

// Upper-case digits, which Resave's parser also requires: it accepts only 0-9 and A-F.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// splitmix64: small, fast, and the same everywhere.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // Each call advances the state by a fixed increment and mixes it, so the output depends only on
  // the seed and the number of earlier calls.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  /// A number in [0, n).
  int Below(int n) {
    // n must be positive, since zero would divide by zero; Below(4), for example, gives 0, 1, 2 or
    // 3.
    return static_cast<int>(Next() % static_cast<uint64_t>(n));
  }
  // Percent(0) is never true and Percent(100) always is, since Below(100) lies in [0, 99].
  bool Percent(int percent) { return Below(100) < percent; }
  template <typename T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  uint64_t state_;
};

// Writes the low `digits` hex digits, most significant first: 0x4E00 with 4 digits uses shifts 12,
// 8, 4 and 0 and gives "4E00".
void AppendHex(uint32_t value, int digits, std::string* out) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    out->push_back(kHexDigits[(value >> shift) & 0xF]);
  }
}

// ASCII as the format writes it inside a quoted string.
void AppendAscii(char32_t c, std::string* out) {
  // A newline becomes the octal escape \012, so a note's line break never breaks the file's line.
  if (c == '\n') {
    out->append("\\012");
  } else {
    // Quote and backslash get a backslash before them so that they neither end the string nor
    // start an escape.
    if (c == '"' || c == '\\') out->push_back('\\');
    out->push_back(static_cast<char>(c));
  }
}

// Each byte of the character's UTF-8 form as "\UFF" and two hex digits.
void AppendDamaged(char32_t c, std::string* out) {
  unsigned char bytes[4];
  size_t count;
  // Only characters from U+0080 on reach here, so below 0x800 is the two-byte form. Each branch
  // fills the lead and middle bytes and leaves count at the slot for the last one.
  if (c < 0x800) {
    bytes[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
    count = 1;
  } else if (c < 0x10000) {
    bytes[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
    bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    count = 2;
  } else {
    bytes[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    count = 3;
  }
  // The last byte always carries the low six bits. U+4E00 gives E4, B8, 80, written
  // "\UFFE4\UFFB8\UFF80".
  bytes[count++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
  for (size_t i = 0; i < count; ++i) {
    out->append("\\UFF");
    AppendHex(bytes[i], 2, out);
  }
}

// One \U escape per UTF-16 code unit, as an intact document has it.
void AppendIntact(char32_t c, std::string* out) {
  // Above U+FFFF the character becomes a surrogate pair: 0x20000 gives offset 0x10000, high unit
  // D840 and low unit DC00, so "\UD840\UDC00".
  if (c >= 0x10000) {
    const char32_t offset = c - 0x10000;
    out->append("\\U");
    AppendHex(0xD800 + (offset >> 10), 4, out);
    c = 0xDC00 + (offset & 0x3FF);
  }
  out->append("\\U");
  AppendHex(c, 4, out);
}

void AppendText(std::u32string_view text, bool damaged, std::string* out) {
  for (const char32_t c : text) {
    if (c < 0x80) {
      AppendAscii(c, out);
    } else if (damaged) {
      AppendDamaged(c, out);
    } else {
      AppendIntact(c, out);
    }
  }
}

// A note's body: a few phrases, mostly Japanese, sometimes on new lines.
void AppendNoteBody(Random& random, bool damaged, std::string* out) {
  // One to four phrases.
  const int phrases = 1 + random.Below(4);
  for (int i = 0; i < phrases; ++i) {
    // One separator in five is a newline (written \012), the others are spaces.
    if (i > 0) AppendAscii(random.Percent(20) ? U'\n' : U' ', out);
    const int kind = random.Below(100);
    // Draws 0-49 pick Japanese, 50-74 Latin, 75-84 emoji and 85-99 ASCII: shares of 50, 25, 10 and
    // 15 percent.
    const std::u32string_view phrase = kind < 50   ? random.Pick(kJapanese)
                                       : kind < 75 ? random.Pick(kLatin)
                                       : kind < 85 ? random.Pick(kEmoji)
                                                   : random.Pick(kAscii);
    AppendText(phrase, damaged, out);
  }
}

void AppendString(std::u32string_view text, bool damaged, std::string* out) {
  out->push_back('"');
  AppendText(text, damaged, out);
  out->push_back('"');
}

// The names follow `damaged` too, and the text ends with "glyphs = (" left open for the entries.
void AppendHeader(bool damaged, std::string* out) {
  out->append("{\n.appVersion = \"895\";\ncopyright = \"Copyright 2016 ");
  AppendText(U"\u5C71\u7530\u592A\u90CE", damaged, out);
  out->append("\";\ndesigner = ");
  AppendString(U"\u5C71\u7530\u592A\u90CE (Tar\u00F4 Yamada)", damaged, out);
  out->append(";\nfamilyName = ");
  AppendString(U"\u3057\u3089\u3086\u304D\u660E\u671D", damaged, out);
  out->append(
      ";\nfontMaster = (\n"
      "{\nascender = 880;\ncapHeight = 700;\ndescender = -120;\n"
      "id = \"master01\";\nweightValue = 100;\nxHeight = 500;\n},\n"
      "{\nascender = 880;\ncapHeight = 700;\ndescender = -120;\n"
      "id = \"master02\";\nweightValue = 900;\nxHeight = 500;\n}\n"
      ");\nglyphs = (\n");
}

void AppendFooter(bool damaged, std::string* out) {
  // Closes the glyph list that AppendHeader opened, then writes the instances and the document's
  // closing brace.
  out->append("\n);\ninstances = (\n{\nname = ");
  AppendString(U"R\u00E9gulier", damaged, out);
  out->append(";\n},\n{\nname = ");
  AppendString(U"Tr\u00E8s gras", damaged, out);
  out->append(
      ";\n}\n);\nunitsPerEm = 1000;\nversionMajor = 1;\nversionMinor = 0;\n"
      "}\n");
}

// A closed contour of outline nodes, the way strokes of a CJK glyph look:
// on-curve points, sometimes with two off-curve handles before them.
void AppendPath(Random& random, std::string* out) {
  out->append("{\nclosed = 1;\nnodes = (\n");
  // 6 to 23 nodes, starting at x 100..899, y -120..759.
  const int nodes = 6 + random.Below(18);
  int x = 100 + random.Below(800);
  int y = random.Below(880) - 120;
  for (int i = 0; i < nodes; ++i) {
    if (i > 0) out->append(",\n");
    const char* type = "LINE";
    // Two nodes in five are curves, with both handles within 30 units of the previous point, drawn
    // before the point moves.
    if (random.Percent(40)) {
      for (int handle = 0; handle < 2; ++handle) {
        out->append("\"" + std::to_string(x + random.Below(61) - 30) + " " +
                    std::to_string(y + random.Below(61) - 30) +
                    " OFFCURVE\",\n");
      }
      type = random.Percent(70) ? "CURVE SMOOTH" : "CURVE";
    }
    // Each step moves up to 100 units on each axis, so a path can leave its starting box.
    x += random.Below(201) - 100;
    y += random.Below(201) - 100;
    out->append("\"" + std::to_string(x) + " " + std::to_string(y) + " " +
                type + "\"");
  }
  out->append("\n);\n}");
}

void AppendLayer(Random& random, const char* master, bool composite,
                 std::string* out) {
  out->append("{\n");
  // Keys are written in alphabetical order. Three layers in ten get one "top" anchor at x
  // 400..599.
  if (random.Percent(30)) {
    out->append("anchors = (\n{\nname = top;\nposition = \"{" +
                std::to_string(400 + random.Below(200)) + ", 880}\";\n}\n);\n");
  }
  // A composite layer has one component and no paths: a decimal number 4000..8999 in the name,
  // offset 0..299 by 0..99.
  if (composite) {
    out->append("components = (\n{\nname = uni" +
                std::to_string(4000 + random.Below(5000)) +
                ";\ntransform = \"{1, 0, 0, 1, " +
                std::to_string(random.Below(300)) + ", " +
                std::to_string(random.Below(100)) + "}\";\n}\n);\n");
  }
  out->append("layerId = \"");
  out->append(master);
  out->append("\";\n");
  if (!composite) {
    out->append("paths = (\n");
    // Two to seven paths.
    const int paths = 2 + random.Below(6);
    for (int i = 0; i < paths; ++i) {
      if (i > 0) out->append(",\n");
      AppendPath(random, out);
    }
    out->append("\n);\n");
  }
  out->append("vertWidth = 1000;\nwidth = 1000;\n}");
}

// The escaped text as an editor that writes raw UTF-8 saves it again: every
// \U escape (a surrogate pair as one character) becomes its character.
void Resave(std::string* text) {
  std::string raw;
  raw.reserve(text->size());
  // Returns the unit of a \U escape at pos (six characters: backslash, U, four upper-case hex
  // digits), or -1: "\UFFE4" gives 0xFFE4.
  const auto unit_at = [&](size_t pos) -> int {
    if (text->size() - pos < 6 || (*text)[pos] != '\\' || (*text)[pos + 1] != 'U') {
      return -1;
    }
    int value = 0;
    for (size_t i = pos + 2; i < pos + 6; ++i) {
      const char c = (*text)[i];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    return value;
  };
  for (size_t pos = 0; pos < text->size();) {
    // A doubled backslash is copied as a pair, so an escaped backslash followed by U is never read
    // as an escape.
    if ((*text)[pos] == '\\' && pos + 1 < text->size() && (*text)[pos + 1] == '\\') {
      raw.append(*text, pos, 2);  // an escaped backslash
      pos += 2;
      continue;
    }
    int unit = unit_at(pos);
    if (unit < 0) {
      // Anything else, \012 and \" included, is copied byte by byte.
      raw.push_back((*text)[pos++]);
      continue;
    }
    pos += 6;
    char32_t c = static_cast<char32_t>(unit);
    // A high surrogate joins an escape of a low one right after it: D840 then DC00 gives U+20000.
    // An unpaired surrogate stays one character, and each damaged "\UFFhh" becomes the character
    // U+FFhh.
    const int low = unit >= 0xD800 && unit < 0xDC00 ? unit_at(pos) : -1;
    if (low >= 0xDC00 && low < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + static_cast<char32_t>(low - 0xDC00);
      pos += 6;
    }
    repair::utf8::Append(c, &raw);
  }
  *text = std::move(raw);
}

void AppendGlyph(Random& random, uint32_t code_point, int damaged_percent,
                 std::string* out) {
  std::string hex;
  AppendHex(code_point, 4, &hex);
  out->append("{\nglyphname = uni" + hex +
              ";\nlastChange = \"2016-05-02 10:11:12 +0000\";\nlayers = (\n");
  // Drawn once per glyph, so both master layers are composite or both have outlines.
  const bool composite = random.Percent(15);
  AppendLayer(random, "master01", composite, out);
  out->append(",\n");
  AppendLayer(random, "master02", composite, out);
  out->append("\n);\n");
  // Damaged notes are drawn first so that their share is the one asked for;
  // a few other glyphs have notes the broken writer never touched.
  const bool damaged = random.Percent(damaged_percent);
  // When the note is damaged the 10 percent draw is skipped, so this choice also shifts the draws
  // for every later glyph.
  if (damaged || random.Percent(10)) {
    out->append("note = \"");
    AppendNoteBody(random, damaged, out);
    out->append("\";\n");
  }
  out->append("unicode = " + hex + ";\n}");
}

}  // namespace

void WriteDocument(const DocumentOptions& options, repair::ByteSink* out) {
  Random random(options.seed);
  // flushed counts bytes already handed on; with the buffer it is the output so far.
  repair::BlockWriter writer(out);
  std::string* text = writer.buffer();
  size_t flushed = 0;
  // Any damage at all makes the header and footer damaged too; 0 gives a wholly intact document.
  const bool damaged = options.damaged_percent > 0;
  AppendHeader(damaged, text);
  // CJK Unified Ideographs first, then onward through the planes of
  // ideographs; a document of many glyphs wraps around.
  uint32_t code_point = 0x4E00;
  // The size test comes before each glyph, so the last glyph and the footer may pass options.size;
  // a size no larger than the header gives a header and footer with no glyphs.
  for (bool first = true; flushed + text->size() < options.size;
       first = false) {
    if (!first) text->append(",\n");
    AppendGlyph(random, code_point, options.damaged_percent, text);
    // After U+9FFF the count starts again at U+4E00, so beyond 20992 glyphs the names repeat.
    code_point = code_point == 0x9FFF ? 0x4E00 : code_point + 1;
    if (text->size() >= repair::BlockWriter::kBlockSize) {
      // Whole glyphs, so no escape is cut.
      if (options.raw) Resave(text);
      // Counted after Resave, so with raw the size limit applies to the raw UTF-8 bytes.
      flushed += text->size();
      writer.Flush();
    }
  }
  AppendFooter(damaged, text);
  // The tail since the last flush, footer included, is resaved and flushed here.
  if (options.raw) Resave(text);
  writer.Flush();
}

bool WritePackage(const DocumentOptions& options, const std::string& folder) {
  std::error_code error;
  // An existing folder is not an error.
  std::filesystem::create_directories(std::filesystem::path(folder) / "glyphs", error);
  if (error) return false;
  // Every file goes through Resave, so a package is raw UTF-8 whatever options.raw says; the flush
  // reports both open and write failures.
  const auto write = [&](const std::string& name, std::string text) {
    Resave(&text);
    std::ofstream file(std::filesystem::path(folder) / name, std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(file.flush());
  };
  Random random(options.seed);
  const bool damaged = options.damaged_percent > 0;
  std::string text;
  AppendHeader(damaged, &text);  // its glyph list stays empty: the glyphs
  AppendFooter(damaged, &text);  // live in files of their own
  // Counts the escaped text before Resave, which shortens it, so the files on disk can sum to less
  // than options.size.
  size_t written = text.size();
  bool ok = write("fontinfo.plist", std::move(text));
  std::string order = "(\n";
  uint32_t code_point = 0x4E00;
  // Stops at the first failed write; order.plist is then not written and false is returned.
  while (ok && written < options.size) {
    text.clear();
    AppendGlyph(random, code_point, options.damaged_percent, &text);
    text.push_back('\n');
    std::string hex;
    AppendHex(code_point, 4, &hex);
    written += text.size();
    ok = write("glyphs/uni" + hex + ".glyph", std::move(text));
    order.append("uni" + hex + ",\n");
    code_point = code_point == 0x9FFF ? 0x20000 : code_point + 1;
  }
  order.append(")\n");
  return ok && write("order.plist", std::move(order));
}

// Collects the whole document in memory through a StringSink.
std::string MakeDocument(const DocumentOptions& options) {
  std::string document;
  repair::StringSink sink(&document);
  WriteDocument(options, &sink);
  return document;
}

void WriteSingleRunDocument(size_t size, uint64_t seed, repair::ByteSink* out) {
  Random random(seed);
  repair::BlockWriter writer(out);
  std::string* text = writer.buffer();
  size_t flushed = 0;
  // No quote anywhere: the run that starts at the first damaged byte reaches
  // the end of the document.
  text->append("{\nnote = ");
  // Adds one damaged note body and a space per pass; nothing ever closes the note or the brace.
  while (flushed + text->size() < size) {
    AppendNoteBody(random, /*damaged=*/true, text);
    text->push_back(' ');
    if (text->size() >= repair::BlockWriter::kBlockSize) {
      flushed += text->size();
      writer.Flush();
    }
  }
  // No Resave here: this document always stays in escaped form.
  writer.Flush();
}

std::string MakeSingleRunDocument(size_t size, uint64_t seed) {
  std::string document;
  repair::StringSink sink(&document);
  WriteSingleRunDocument(size, seed, &sink);
  return document;
}

}  // namespace repair_bench
