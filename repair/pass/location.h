// Where a byte of a document is, as a designer names it: the key that holds
// it ("note", "familyName", a custom parameter's name), the glyph and the
// layer, rather than a line number.
//
// Positions are asked for left to right, so one forward scan over the text
// serves them all, however many there are: a stack of the dictionaries and
// arrays open at the scan's position, each dictionary with its key of the
// moment. Names that the format does not put first (a glyph's `glyphname`
// after its `note`, a layer's `name` after its paths) are read ahead once per
// dictionary, when a position inside it first needs them.

#ifndef QUILLMEND_REPAIR_PASS_LOCATION_H_
#define QUILLMEND_REPAIR_PASS_LOCATION_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace repair {

/// What holds a byte of a document, for people: every field empty when
/// unknown. Each field is UTF-8 (escapes decoded, quotes removed, bytes that
/// are not UTF-8 shown as U+FFFD) and at most kMaxLocationCharacters
/// characters, the last of them U+2026 where it was cut.
struct Location {
  /// The innermost dictionary key whose value holds the byte ("note",
  /// "familyName"). Inside the name or value of a custom parameter, the
  /// parameter's name ("Axis Location"); inside an entry of `properties`,
  /// the entry's key ("familyNames"). A byte of a key itself is held by the
  /// key of the dictionary that holds that key.
  std::string key;
  /// The name of the feature, class or prefix (its `tag`, else its `name`)
  /// when key is its "code"; empty otherwise.
  std::string item;
  /// The `glyphname` of the glyph that holds the byte.
  std::string glyph;
  /// Inside a glyph's layers: the layer's `name`, else the name of its master
  /// (from a `fontMaster` earlier in the same text; for a master of the
  /// format's older version, which has none, its weight, width and custom
  /// name as the editor shows them, or "Regular"), else its `layerId`.
  std::string layer;

  friend bool operator==(const Location&, const Location&) = default;
};

inline constexpr size_t kMaxLocationCharacters = 100;

/// What the whole text is: a document, or a package's fontinfo.plist, whose
/// top-level dictionary holds `glyphs` and `fontMaster`; or one glyph file of
/// a package, whose top-level dictionary is the glyph.
enum class TextRoot { kFont, kGlyph };

/// Says where positions of one text are. Any bytes are accepted; where the
/// text does not follow the format the answer is a best effort, possibly
/// empty. Keeps no copy of the text, which must outlive the finder.
class LocationFinder {
 public:
  LocationFinder(std::string_view text, TextRoot root);

  /// Where text[pos] is; a position at or past the end is where the text
  /// ends. Positions asked for must not go back (one that does gets the
  /// answer for the furthest position asked so far).
  Location At(size_t pos);

 private:
  struct Span {
    size_t begin = 0;
    size_t end = 0;
    bool empty() const { return begin == end; }
  };
  // Where a dictionary is between its keys and values: before a key, after
  // a key, after its `=` (its value being read), after its value.
  enum class Phase : uint8_t { kKey, kAfterKey, kValue, kAfterValue };
  // What an open dictionary or array is to a designer.
  enum class Role : uint8_t {
    kPlain,
    kFont,           // the top-level dictionary of a document
    kGlyphList,      // its `glyphs`
    kMasterList,     // its `fontMaster`
    kFeatureList,    // its `features`, `featurePrefixes`, `classes`
    kLayerList,      // a glyph's `layers`
    kParameterList,  // `customParameters`
    kPropertyList,   // `properties`
    kGlyph,
    kMaster,
    kFeature,
    kLayer,
    kParameter,  // an entry of either of the last two lists
  };
  struct Frame {
    Span key;  // of a dictionary: its key of the moment
    // The innermost dictionary that holds this one, an index in frames_ or
    // kNoFrame: where a byte outside any value of this one belongs.
    uint32_t holder;
    bool is_dict;
    Role role;
    Phase phase;
  };
  static constexpr uint32_t kNoFrame = static_cast<uint32_t>(-1);
  // The one open dictionary of a kind that names things (a glyph, a layer,
  // a master, a feature, a parameter), with the values of the keys that name
  // it. Dictionaries of one kind never nest, so one slot per kind does, and
  // each byte is read ahead at most once for each kind.
  static constexpr size_t kMaxFields = 5;
  struct Slot {
    uint32_t frame = kNoFrame;  // index in frames_, or kNoFrame when closed
    std::span<const std::string_view> keys;  // keys[0] is read ahead for
    std::array<Span, kMaxFields> values{};   // the value token of each key
    bool looked_ahead = false;
  };

  void Advance(size_t pos);
  void Open(bool is_dict);
  void Close();
  Role ListRole(const Frame& dict) const;
  Slot* SlotOf(Role role);
  void Capture(Slot* slot, Span key, Span value);
  // The value of slot->keys[0], read ahead for (once) when the scan has not
  // reached it yet.
  Span NameOf(Slot* slot);
  void LookAhead(Slot* slot);
  void KeepMaster();
  Location Describe();
  std::string LayerName();
  std::string_view Bare(Span token) const;
  std::string Readable(Span token) const;

  std::string_view text_;
  TextRoot root_;
  size_t cursor_ = 0;  // everything before has been scanned
  std::vector<Frame> frames_;
  size_t untracked_ = 0;  // brackets open past the deepest frame kept
  Slot glyph_, layer_, master_, feature_, parameter_;
  std::vector<std::pair<std::string, std::string>> masters_;  // id, name
  Location described_;  // at cursor_, while described_valid_
  bool described_valid_ = false;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_LOCATION_H_
