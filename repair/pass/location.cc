// The scan reads tokens, not bytes: whitespace and comments are skipped, a
// quoted string is passed by searching for its closing quote or a backslash
// sixteen bytes at a time, and each other token moves a dictionary from key
// to value or opens and closes a frame. Only the keys that name things are
// compared, and only where they can appear (`glyphs` in a document's top level,
// `layers` in a glyph, ...), so a long document costs little more than the
// search for its quotes. What a position is told is worked out from the
// frames open there, and only when a position is asked for.
//
// The stack is a vector, and bounded: brackets past kMaxDepth are only
// counted, so that a million `(` neither overflow nor fill memory; a byte
// inside them has no key.

#include "repair/pass/location.h"

#include <array>
#include <utility>

#include "repair/pass/byte_search.h"
#include "repair/pass/unicode_escape.h"
#include "repair/pass/utf8.h"

namespace repair {
namespace {

constexpr size_t kMaxDepth = 4096;
constexpr size_t kMaxMasters = 1024;
constexpr char kEllipsis[] = "\xE2\x80\xA6";  // U+2026
constexpr char32_t kReplacement = 0xFFFD;

enum class Token : uint8_t {
  kOpenDict,
  kCloseDict,
  kOpenArray,
  kCloseArray,
  kEquals,
  kSeparator,  // ; or ,
  kString,     // quoted, unquoted or <data>
};

// Bytes that end an unquoted token: whitespace (and every control byte,
// taken as whitespace) and the punctuation of the format.
constexpr auto kEndsWord = [] {
  std::array<bool, 256> ends{};
  for (int c = 0; c <= 0x20; ++c) ends[c] = true;
  for (const char c : std::string_view("{}()=;,\"'<")) {
    ends[static_cast<unsigned char>(c)] = true;
  }
  return ends;
}();

bool EndsWord(char c) { return kEndsWord[static_cast<unsigned char>(c)]; }

// The first position at or after `pos` that is neither whitespace nor part
// of a comment.
[[gnu::always_inline]] inline size_t SkipSpace(std::string_view text,
                                               size_t pos) {
  while (pos < text.size()) {
    const char c = text[pos];
    if (static_cast<unsigned char>(c) <= 0x20) {
      ++pos;
    } else if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '/') {
      pos = FindAnyByte(text, pos + 2, '\n', '\r', '\n');
    } else if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '*') {
      pos = text.find("*/", pos + 2);
      if (pos != std::string_view::npos) pos += 2;
    } else {
      break;
    }
  }
  return pos < text.size() ? pos : text.size();
}

// The end of the quoted string that starts at text[pos]: after its closing
// quote, or the text's end.
size_t QuotedEnd(std::string_view text, size_t pos) {
  const char quote = text[pos];
  for (size_t at = pos + 1; at < text.size();) {
    const size_t found = FindAnyByte(text, at, quote, '\\', quote);
    if (found == std::string_view::npos) break;
    if (text[found] == quote) return found + 1;
    at = found + 2;  // the escaped byte cannot close the string
  }
  return text.size();
}

// The token that starts at text[pos], which is not whitespace; sets *end
// after it.
[[gnu::always_inline]] inline Token Lex(std::string_view text, size_t pos,
                                        size_t* end) {
  *end = pos + 1;
  switch (text[pos]) {
    case '{':
      return Token::kOpenDict;
    case '}':
      return Token::kCloseDict;
    case '(':
      return Token::kOpenArray;
    case ')':
      return Token::kCloseArray;
    case '=':
      return Token::kEquals;
    case ';':
    case ',':
      return Token::kSeparator;
    case '"':
    case '\'':
      *end = QuotedEnd(text, pos);
      return Token::kString;
    case '<': {
      const size_t close = text.find('>', pos + 1);
      *end = close == std::string_view::npos ? text.size() : close + 1;
      return Token::kString;
    }
    default: {
      size_t at = pos + 1;
      while (at < text.size() && !EndsWord(text[at])) ++at;
      *end = at;
      return Token::kString;
    }
  }
}

// Text of at most kMaxLocationCharacters characters, cut with U+2026.
class ShortText {
 public:
  // Whether more characters than fit have been put: nothing more is kept.
  bool full() const { return count_ > kMaxLocationCharacters; }
  void Put(char32_t c) {
    if (full()) return;
    if (count_ == kMaxLocationCharacters - 1) cut_ = text_.size();
    utf8::Append(c, &text_);
    ++count_;
  }
  // Puts the character that starts at text[pos] as it is, or U+FFFD for a
  // byte that does not start one; returns the position after it.
  size_t PutRaw(std::string_view text, size_t pos) {
    char32_t c;
    const size_t length = utf8::Decode(text, pos, &c);
    Put(length == 0 ? kReplacement : c);
    return pos + (length == 0 ? 1 : length);
  }
  std::string Take() {
    if (full()) {
      text_.resize(cut_);
      text_ += kEllipsis;
    }
    return std::move(text_);
  }

 private:
  std::string text_;
  size_t count_ = 0;
  size_t cut_ = 0;
};

// Reads the digits of a \U escape at text[*pos] (up to four, as the format's
// readers take them), or returns -1 where there is none.
long ReadUnit(std::string_view text, size_t* pos) {
  long unit = 0;
  size_t digits = 0;
  for (; digits < 4 && *pos < text.size(); ++digits, ++*pos) {
    const int value = HexDigitValue(text[*pos]);
    if (value < 0) break;
    unit = unit * 16 + value;
  }
  return digits == 0 ? -1 : unit;
}

// Puts the character of the escape whose backslash is just before text[pos];
// returns the position after the escape.
size_t PutEscaped(std::string_view text, size_t pos, ShortText* out) {
  if (pos >= text.size()) return pos;
  const char c = text[pos];
  switch (c) {
    case 'n':
      out->Put('\n');
      return pos + 1;
    case 't':
      out->Put('\t');
      return pos + 1;
    case 'r':
      out->Put('\r');
      return pos + 1;
    case 'a':
      out->Put('\a');
      return pos + 1;
    case 'b':
      out->Put('\b');
      return pos + 1;
    case 'f':
      out->Put('\f');
      return pos + 1;
    case 'v':
      out->Put('\v');
      return pos + 1;
    case 'U':
    case 'u': {
      size_t at = pos + 1;
      const long unit = ReadUnit(text, &at);
      if (unit < 0) {
        out->Put(static_cast<char32_t>(c));
        return pos + 1;
      }
      if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() &&
          text[at] == '\\' && (text[at + 1] == 'U' || text[at + 1] == 'u')) {
        size_t low_at = at + 2;
        const long low = ReadUnit(text, &low_at);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          out->Put(static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) +
                                         (low - 0xDC00)));
          return low_at;
        }
      }
      const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
      out->Put(surrogate ? kReplacement : static_cast<char32_t>(unit));
      return at;
    }
    default:
      break;
  }
  if (c >= '0' && c <= '7') {
    char32_t value = 0;
    size_t at = pos;
    for (;
         at < pos + 3 && at < text.size() && text[at] >= '0' && text[at] <= '7';
         ++at) {
      value = value * 8 + static_cast<char32_t>(text[at] - '0');
    }
    out->Put(value);
    return at;
  }
  return out->PutRaw(text, pos);  // \\, \", \' and any other: the byte itself
}

// What a token says, for people: a quoted string's characters with its
// escapes decoded, anything else as written.
std::string Decode(std::string_view token) {
  ShortText out;
  if (!token.empty() && (token[0] == '"' || token[0] == '\'')) {
    for (size_t pos = 1;
         pos < token.size() && token[pos] != token[0] && !out.full();) {
      pos = token[pos] == '\\' ? PutEscaped(token, pos + 1, &out)
                               : out.PutRaw(token, pos);
    }
  } else {
    for (size_t pos = 0; pos < token.size() && !out.full();) {
      pos = out.PutRaw(token, pos);
    }
  }
  return out.Take();
}

// The text, cut as a Location's fields are.
std::string Shorten(std::string_view text) {
  ShortText out;
  for (size_t pos = 0; pos < text.size() && !out.full();) {
    pos = out.PutRaw(text, pos);
  }
  return out.Take();
}

// Moves a dictionary on by a token other than a bracket; returns
// whether the token was a value, of the key now in *key.
template <typename Phase, typename Span>
bool Step(Phase* phase, Span* key, Token token, Span span) {
  const bool between = *phase == Phase::kKey || *phase == Phase::kAfterValue;
  switch (token) {
    case Token::kEquals:
      if (between) *key = {};
      *phase = Phase::kValue;
      return false;
    case Token::kString:
      if (between) {  // a key; the `;` before it may be missing
        *key = span;
        *phase = Phase::kAfterKey;
        return false;
      }
      *phase = Phase::kAfterValue;  // the `=` before it may be missing
      return true;
    default:
      *phase = Phase::kKey;
      return false;
  }
}

constexpr std::string_view kGlyphKeys[] = {"glyphname"};
constexpr std::string_view kLayerKeys[] = {"name", "layerId"};
// A master of the format's older version has no name: it is made of these.
constexpr std::string_view kMasterKeys[] = {"id", "name", "weight", "width",
                                            "custom"};
constexpr std::string_view kFeatureKeys[] = {"tag", "name"};
constexpr std::string_view kParameterKeys[] = {"name"};
constexpr std::string_view kPropertyKeys[] = {"key"};

}  // namespace

LocationFinder::LocationFinder(std::string_view text, TextRoot root)
    : text_(text), root_(root) {
  glyph_.keys = kGlyphKeys;
  layer_.keys = kLayerKeys;
  master_.keys = kMasterKeys;
  feature_.keys = kFeatureKeys;
  parameter_.keys = kParameterKeys;
}

Location LocationFinder::At(size_t pos) {
  Advance(pos);
  if (!described_valid_) {
    described_ = Describe();
    described_valid_ = true;
  }
  return described_;
}

void LocationFinder::Advance(size_t pos) {
  const size_t size = text_.size();
  while (cursor_ <= pos && cursor_ < size) {
    const size_t start = SkipSpace(text_, cursor_);
    cursor_ = start;  // whitespace changes nothing
    if (start > pos || start == size) break;
    const Token token = Lex(text_, start, &cursor_);
    described_valid_ = false;
    switch (token) {
      case Token::kOpenDict:
      case Token::kOpenArray:
        Open(token == Token::kOpenDict);
        break;
      case Token::kCloseDict:
      case Token::kCloseArray:
        Close();
        break;
      default:
        if (untracked_ > 0 || frames_.empty() || !frames_.back().is_dict) break;
        Frame& frame = frames_.back();
        const Span span{start, cursor_};
        if (Step(&frame.phase, &frame.key, token, span)) {
          Slot* slot = SlotOf(frame.role);
          if (slot != nullptr && slot->frame == frames_.size() - 1) {
            Capture(slot, frame.key, span);
          }
        }
        break;
    }
  }
}

void LocationFinder::Open(bool is_dict) {
  if (untracked_ > 0 || frames_.size() >= kMaxDepth) {
    ++untracked_;
    return;
  }
  Role role = Role::kPlain;
  uint32_t holder = kNoFrame;
  if (frames_.empty()) {
    if (is_dict) role = root_ == TextRoot::kFont ? Role::kFont : Role::kGlyph;
  } else {
    Frame& parent = frames_.back();
    const auto parent_index = static_cast<uint32_t>(frames_.size() - 1);
    if (parent.is_dict) {
      if (parent.phase == Phase::kKey || parent.phase == Phase::kAfterValue) {
        parent.key = {};
      }
      parent.phase = Phase::kValue;
      holder = parent_index;
      if (!is_dict) role = ListRole(parent);
    } else {
      holder = parent.holder;
      if (is_dict) {
        switch (parent.role) {
          case Role::kGlyphList:
            role = Role::kGlyph;
            break;
          case Role::kMasterList:
            role = Role::kMaster;
            break;
          case Role::kFeatureList:
            role = Role::kFeature;
            break;
          case Role::kLayerList:
            role = Role::kLayer;
            break;
          case Role::kParameterList:
          case Role::kPropertyList:
            role = Role::kParameter;
            break;
          default:
            break;
        }
        if (role == Role::kParameter) {
          parameter_.keys =
              parent.role == Role::kParameterList
                  ? std::span<const std::string_view>(kParameterKeys)
                  : std::span<const std::string_view>(kPropertyKeys);
        }
      }
    }
  }
  frames_.push_back({{}, holder, is_dict, role, Phase::kKey});
  if (Slot* slot = SlotOf(role)) {
    slot->frame = static_cast<uint32_t>(frames_.size() - 1);
    slot->values = {};
    slot->looked_ahead = false;
  }
}

void LocationFinder::Close() {
  if (untracked_ > 0) {
    --untracked_;
    return;
  }
  if (frames_.empty()) return;  // a stray bracket
  Slot* slot = SlotOf(frames_.back().role);
  if (slot != nullptr && slot->frame == frames_.size() - 1) {
    if (slot == &master_) KeepMaster();
    slot->frame = kNoFrame;
  }
  frames_.pop_back();
  if (!frames_.empty() && frames_.back().is_dict) {
    frames_.back().phase = Phase::kAfterValue;
  }
}

LocationFinder::Role LocationFinder::ListRole(const Frame& dict) const {
  const std::string_view key = Bare(dict.key);
  if (dict.role == Role::kFont) {
    if (key == "glyphs") return Role::kGlyphList;
    if (key == "fontMaster") return Role::kMasterList;
    if (key == "features" || key == "featurePrefixes" || key == "classes") {
      return Role::kFeatureList;
    }
  } else if (dict.role == Role::kGlyph && key == "layers") {
    return Role::kLayerList;
  }
  // Parameters in a parameter's value are part of that value: one slot.
  if (parameter_.frame == kNoFrame) {
    if (key == "customParameters") return Role::kParameterList;
    if (key == "properties") return Role::kPropertyList;
  }
  return Role::kPlain;
}

LocationFinder::Slot* LocationFinder::SlotOf(Role role) {
  switch (role) {
    case Role::kGlyph:
      return &glyph_;
    case Role::kLayer:
      return &layer_;
    case Role::kMaster:
      return &master_;
    case Role::kFeature:
      return &feature_;
    case Role::kParameter:
      return &parameter_;
    default:
      return nullptr;
  }
}

void LocationFinder::Capture(Slot* slot, Span key, Span value) {
  const std::string_view bare = Bare(key);
  for (size_t i = 0; i < slot->keys.size(); ++i) {
    if (bare == slot->keys[i]) {
      if (slot->values[i].empty()) slot->values[i] = value;
      return;
    }
  }
}

LocationFinder::Span LocationFinder::NameOf(Slot* slot) {
  if (slot->values[0].empty() && !slot->looked_ahead) LookAhead(slot);
  return slot->values[0];
}

void LocationFinder::LookAhead(Slot* slot) {
  slot->looked_ahead = true;
  // How deep the scan is inside the slot's dictionary. Frames above the
  // dictionary hold one of its values (only the top frame can be elsewhere).
  size_t depth = frames_.size() - 1 - slot->frame + untracked_;
  Phase phase = depth == 0 ? frames_.back().phase : Phase::kValue;
  Span key = frames_[slot->frame].key;
  for (size_t pos = SkipSpace(text_, cursor_); pos < text_.size();
       pos = SkipSpace(text_, pos)) {
    const size_t start = pos;
    const Token token = Lex(text_, start, &pos);
    switch (token) {
      case Token::kOpenDict:
      case Token::kOpenArray:
        if (depth == 0) {
          if (phase == Phase::kKey || phase == Phase::kAfterValue) key = {};
          phase = Phase::kValue;
        }
        ++depth;
        break;
      case Token::kCloseDict:
      case Token::kCloseArray:
        if (depth == 0) return;  // the dictionary's end
        if (--depth == 0) phase = Phase::kAfterValue;
        break;
      default:
        if (depth > 0) break;
        const Span span{start, pos};
        if (Step(&phase, &key, token, span)) {
          Capture(slot, key, span);
          if (!slot->values[0].empty()) return;
        }
        break;
    }
  }
}

void LocationFinder::KeepMaster() {
  const Span id = master_.values[0];
  if (id.empty() || masters_.size() >= kMaxMasters) return;
  std::string name = Readable(master_.values[1]);
  if (name.empty()) {
    // Weight, width and custom name, as the editor shows such a master;
    // "Regular" stands for a weight or width left as it is.
    for (size_t i = 2; i < kMaxFields; ++i) {
      const std::string part = Readable(master_.values[i]);
      if (part.empty() || part == "Regular" || part == "Medium (normal)") {
        continue;
      }
      if (!name.empty()) name += ' ';
      name += part;
    }
    name = name.empty() ? "Regular" : Shorten(name);
  }
  masters_.emplace_back(Readable(id), std::move(name));
}

Location LocationFinder::Describe() {
  Location where;
  if (untracked_ == 0 && !frames_.empty()) {
    bool by_parameter = false;
    if (parameter_.frame != kNoFrame) {
      const Frame& entry = frames_[parameter_.frame];
      const std::string_view key = Bare(entry.key);
      const bool in_value =
          entry.phase == Phase::kValue || entry.phase == Phase::kAfterValue;
      if (in_value &&
          (key == parameter_.keys[0] || key == "value" || key == "values")) {
        const Span name = NameOf(&parameter_);
        by_parameter = !name.empty();
        if (by_parameter) where.key = Readable(name);
      }
    }
    const Frame& top = frames_.back();
    const bool top_in_value = top.is_dict && (top.phase == Phase::kValue ||
                                              top.phase == Phase::kAfterValue);
    const uint32_t index =
        top_in_value ? static_cast<uint32_t>(frames_.size() - 1) : top.holder;
    if (!by_parameter && index != kNoFrame) {
      const Frame& dict = frames_[index];
      where.key = Readable(dict.key);
      if (index == feature_.frame && Bare(dict.key) == "code") {
        Span name = NameOf(&feature_);
        if (name.empty()) name = feature_.values[1];
        where.item = Readable(name);
      }
    }
  }
  if (glyph_.frame != kNoFrame) where.glyph = Readable(NameOf(&glyph_));
  if (layer_.frame != kNoFrame) where.layer = LayerName();
  return where;
}

std::string LocationFinder::LayerName() {
  const Span name = NameOf(&layer_);
  if (!name.empty()) return Readable(name);
  std::string id = Readable(layer_.values[1]);
  for (const auto& [master_id, master_name] : masters_) {
    if (master_id == id) return master_name;
  }
  return id;
}

std::string_view LocationFinder::Bare(Span token) const {
  std::string_view text = text_.substr(token.begin, token.end - token.begin);
  if (text.size() >= 2 && (text[0] == '"' || text[0] == '\'') &&
      text.back() == text[0]) {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

std::string LocationFinder::Readable(Span token) const {
  return Decode(text_.substr(token.begin, token.end - token.begin));
}

}  // namespace repair
