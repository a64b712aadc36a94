/*
 * Tests LocationFinder, which turns a byte offset in a property-list text into a Location of key,
 * item, glyph and layer names. Each probe names a text in a fixture and the Location expected at
 * its position. Each position is asked both of a fresh finder and of one finder shared by earlier
 * probes, so reading from the start and resuming from left-over state must agree. Fixtures cover
 * key orders, master-derived layer names, escapes and cut names, malformed input, and real files
 * from a shared corpus; a test is skipped when its file is absent.
 */
#include "repair/pass/location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace repair {

// For gtest's messages: found by argument-dependent lookup, so in repair.
void PrintTo(const Location& where, std::ostream* out) {
  *out << "{key \"" << where.key << "\", item \"" << where.item
       << "\", glyph \"" << where.glyph << "\", layer \"" << where.layer
       << "\"}";
}

namespace {

// A position asked for, named by a text that occurs once in the fixture: the
// position is that text's first byte, plus `offset`.
struct Probe {
  // Document checks that it occurs exactly once. CheckTexts takes its first occurrence, and an
  // empty needle stands for the text's end.
  std::string_view needle;
  Location expected;
  // Added after the needle is found; it may reach past the text's end, as in the unclosed-string
  // case, which asks for end plus 5.
  size_t offset = 0;
};

// A document with something of everything a finding can be in, keys in the
// orders the editor writes them and in others it may.
constexpr std::string_view kDocument = R"({
.appVersion = "3436";
customParameters = (
{
name = "Axis Location";
value = (
{
Axis = Weight;
Location = "axis-top";
}
);
},
{
disabled = 1;
value = "param-before-its-name";
name = "Parameter \U3042";
}
);
familyName = "family-value";
featurePrefixes = (
{
code = "languagesystem DFLT dflt; # prefix-code";
name = Languagesystems;
}
);
features = (
{
code = "sub a by b; # liga-code";
tag = liga;
},
{
automatic = 1;
code = "# aalt-code";
name = aalt;
notes = "feature-notes";
}
);
fontMaster = (
{
customParameters = (
{
name = typoAscender;
value = "master-parameter";
}
);
id = m01;
name = Regular;
},
{
id = "m02";
name = "\UD83D\UDE00 Bold";
},
{
custom = Display;
id = m03;
weight = Light;
},
{
id = m04;
}
);
glyphs = (
{
note = "note-before-glyphname";
glyphname = "uni3042";
layers = (
{
layerId = m01;
paths = ({nodes = ("1 2 LINE-in-master-layer");});
},
{
associatedMasterId = m01;
layerId = "X1";
paths = ("path-before-layer-name");
name = "Bold [120]";
},
{
layerId = m02;
width = "width-of-m02";
},
{
layerId = m03;
width = "width-of-m03";
},
{
layerId = m04;
width = "width-of-m04";
},
{
layerId = "no-such-master";
width = "width-of-unknown";
}
);
note = "note-after-layers";
userData = {"damaged-key" = 1;};
},
{
glyphname = "\U3042.ss01";
note = "note-after-glyphname";
}
);
properties = (
{
key = familyNames;
values = (
{
language = JAN;
value = "localized-family";
}
);
}
);
"quoted key" = "\"escaped-value\"";
})";

// Parameters are taken by value and moved in; any name not given stays empty.
Location Where(std::string key, std::string item = "", std::string glyph = "",
               std::string layer = "") {
  Location where;
  where.key = std::move(key);
  where.item = std::move(item);
  where.glyph = std::move(glyph);
  where.layer = std::move(layer);
  return where;
}

// All four names empty: expected where no key holds the byte, as for a top-level key itself, text
// inside a comment, or a real document's last byte.
const Location kNowhere;

TEST(LocationTest, Document) {
  // Layer names come from the masters: m03 has weight and custom but no name, giving "Light
  // Display"; m04 has none of these, giving "Regular"; an unknown master id shows the layerId
  // itself; a layer with associatedMasterId shows its own name even when that name follows its
  // paths.
  const std::vector<Probe> probes = {
      {"3436", Where(".appVersion")},
      {"Axis Location", Where("Axis Location")},
      {"axis-top", Where("Axis Location")},
      // A byte of a key is held by the key that holds its dictionary.
      {"disabled", Where("customParameters")},
      {"param-before-its-name", Where("Parameter \xE3\x81\x82")},
      {"family-value", Where("familyName")},
      {"prefix-code", Where("code", "Languagesystems")},
      {"liga-code", Where("code", "liga")},
      {"aalt-code", Where("code", "aalt")},
      {"feature-notes", Where("notes")},
      {"master-parameter", Where("typoAscender")},
      {"note-before-glyphname", Where("note", "", "uni3042")},
      {"LINE-in-master-layer", Where("nodes", "", "uni3042", "Regular")},
      {"path-before-layer-name", Where("paths", "", "uni3042", "Bold [120]")},
      {"width-of-m02", Where("width", "", "uni3042", "\xF0\x9F\x98\x80 Bold")},
      {"width-of-m03", Where("width", "", "uni3042", "Light Display")},
      {"width-of-m04", Where("width", "", "uni3042", "Regular")},
      {"width-of-unknown", Where("width", "", "uni3042", "no-such-master")},
      {"note-after-layers", Where("note", "", "uni3042")},
      {"damaged-key", Where("userData", "", "uni3042")},
      {"note-after-glyphname", Where("note", "", "\xE3\x81\x82.ss01")},
      {"localized-family", Where("familyNames")},
      {"quoted key", kNowhere},  // a top-level key has no holder
      {"escaped-value", Where("quoted key")},
  };
  // Asked at every probe's first and last byte in document order, so each answer rests on the
  // state the earlier calls left.
  LocationFinder in_order(kDocument, TextRoot::kFont);
  size_t last = 0;
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.needle);
    const size_t pos = kDocument.find(probe.needle);
    // The needle must be unique and must not come before the previous one, or the walk would
    // compare a different byte or move backwards.
    ASSERT_NE(pos, std::string_view::npos);
    ASSERT_EQ(kDocument.find(probe.needle, pos + 1), std::string_view::npos);
    ASSERT_GE(pos, last);
    last = pos;
    // Alone, the finder reads ahead from where it stands; in order, from
    // the state the positions before left.
    EXPECT_EQ(LocationFinder(kDocument, TextRoot::kFont).At(pos),
              probe.expected);
    EXPECT_EQ(in_order.At(pos), probe.expected);
    // The needle's last byte must map to the same place: "3436" found at p is also asked at p + 3.
    EXPECT_EQ(in_order.At(pos + probe.needle.size() - 1), probe.expected);
  }
}

// Each text with its positions, asked for in order of one finder.
struct Text {
  std::string_view name;
  std::string text;
  // kFont reads glyphs only under the top-level glyphs array; kGlyph treats the top-level
  // glyphname as the glyph, as GlyphFile shows.
  TextRoot root;
  std::vector<Probe> probes;
};

// One finder per text answers its probes in list order, each checked against a fresh finder at the
// same position.
void CheckTexts(const std::vector<Text>& texts) {
  for (const Text& text : texts) {
    SCOPED_TRACE(text.name);
    LocationFinder finder(text.text, text.root);
    for (const Probe& probe : text.probes) {
      SCOPED_TRACE(probe.needle);
      // Starts at the end so that an empty needle needs no search; the offset is added afterwards
      // in either case.
      size_t pos = text.text.size();  // an empty needle: the text's end
      if (!probe.needle.empty()) {
        pos = text.text.find(probe.needle);
        ASSERT_NE(pos, std::string::npos);
      }
      pos += probe.offset;
      EXPECT_EQ(LocationFinder(text.text, text.root).At(pos), probe.expected);
      EXPECT_EQ(finder.At(pos), probe.expected);
    }
  }
}

// In a glyph file the name applies even when glyphname comes after the layers ("late"), and with
// no masters known a layer without a name shows its layerId. A font's top-level glyphname makes no
// glyph, so "v" gets only its key.
TEST(LocationTest, GlyphFile) {
  CheckTexts({
      {"glyphname first",
       R"({
glyphname = "a.alt";
layers = (
{
layerId = "3114FB65";
name = "Light \U2192 Bold";
shapes = ({ref = "ref-in-layer";});
}
);
note = "glyph-note";
})",
       TextRoot::kGlyph,
       {{"a.alt", Where("glyphname", "", "a.alt")},
        {"ref-in-layer", Where("ref", "", "a.alt", "Light \xE2\x86\x92 Bold")},
        {"glyph-note", Where("note", "", "a.alt")}}},
      {"glyphname last, masters unknown",
       R"({
layers = ({layerId = "3114FB65"; width = "w-value";});
note = "n-value";
glyphname = late;
})",
       TextRoot::kGlyph,
       {{"w-value", Where("width", "", "late", "3114FB65")},
        {"n-value", Where("note", "", "late")}}},
      {"no glyphs in a font's top level",
       R"({glyphname = x; layers = ({name = L; width = "v";});})",
       TextRoot::kFont,
       {{"\"v\"", Where("width")}}},
  });
}

// Key and glyph names are unescaped to UTF-8 before being reported. Bad bytes and a lone surrogate
// each become U+FFFD, and a name over 100 characters is cut to 99 followed by one marker
// character.
TEST(LocationTest, Escapes) {
  CheckTexts({
      {"octal, backslash, quote",
       R"({"tab\tkey\012\\\"" = "v1";})",
       TextRoot::kFont,
       {{"v1", Where("tab\tkey\n\\\"")}}},
      {"lone surrogate, lower-case digits, single quotes",
       R"({'\UD83D x\u00e9' = "v2";})",
       TextRoot::kFont,
       {{"v2", Where("\xEF\xBF\xBD x\xC3\xA9")}}},
      {"bytes that are not UTF-8, each shown as U+FFFD",
       "{k\xFF\xE3\x81 = \"v3\";}",
       TextRoot::kFont,
       {{"v3", Where("k\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")}}},
      {"100 characters kept",
       "{" + std::string(100, 'k') + " = v4;}",
       TextRoot::kFont,
       {{"v4", Where(std::string(100, 'k'))}}},
      {"101 characters cut",
       "{" + std::string(101, 'k') + " = v5;}",
       TextRoot::kFont,
       {{"v5", Where(std::string(99, 'k') + "\xE2\x80\xA6")}}},
      {"escaped characters cut",
       [] {
         // Two hundred escapes, each a single character, so the cut must count decoded characters,
         // not escape text or bytes.
         std::string name;
         for (int i = 0; i < 200; ++i) name += "\\U3042";
         return "{glyphs = ({glyphname = \"" + name + "\"; note = v6;});}";
       }(),
       TextRoot::kFont,
       {{"v6", Where("note", "",
                     [] {
                       // The same character 99 times in UTF-8, then the marker.
                       std::string name;
                       for (int i = 0; i < 99; ++i) name += "\xE3\x81\x82";
                       return name + "\xE2\x80\xA6";
                     }())}}},
  });
}

// Broken input must still give answers: an unclosed string or dictionary keeps its key, a missing
// separator still lets a later glyphname be read, stray closers and a second top-level dictionary
// are read past, and comments hide the quotes in them.
TEST(LocationTest, Malformed) {
  // A million levels, deeper than the finder keeps: "((((" still lies in key "a"; at the turn
  // "(((()" the key reads empty while the glyph stays "g"; once the nesting closes, "b" is found
  // again.
  const std::string deep =
      std::string(1000000, '(') + std::string(1000000, ')');
  CheckTexts({
      {"unclosed string",
       R"({glyphs = ({glyphname = a; note = "unclosed-note )",
       TextRoot::kFont,
       {{"unclosed-note", Where("note", "", "a")},
        {"", Where("note", "", "a")},
        {"", Where("note", "", "a"), 5}}},
      {"unclosed dictionaries",
       R"({glyphs = ({note = "x-note"; layers = ({layerId = m; w = "w-v")",
       TextRoot::kFont,
       {{"x-note", Where("note")}, {"w-v", Where("w", "", "", "m")}}},
      {"missing separators",
       R"({a = 1 b = "b-value" c "c-value"; })",
       TextRoot::kFont,
       {{"b-value", Where("b")}, {"c-value", Where("c")}}},
      {"missing separators, read ahead",
       R"({glyphs = ({note = "n-value"; a = (x) glyphname = g;});})",
       TextRoot::kFont,
       {{"n-value", Where("note", "", "g")}}},
      {"stray closers",
       R"(} ) { familyName = "after-stray"; } } { note = "second-top"; })",
       TextRoot::kFont,
       {{"after-stray", Where("familyName")}, {"second-top", Where("note")}}},
      {"comments",
       "{ // \"not a string\n familyName /* = \"no\"; */ = \"f-comment\";"
       " /* unclosed \"",
       TextRoot::kFont,
       {{"f-comment", Where("familyName")}, {"unclosed", kNowhere}}},
      {"data and escaped quotes",
       R"({d = <0fa1 "x">; s = "a\"b\\"; t = "t-value";})",
       TextRoot::kFont,
       {{"0fa1", Where("d")}, {"a\\\"b", Where("s")}, {"t-value", Where("t")}}},
      {"nesting deeper than is kept",
       "{glyphs = ({glyphname = g; a = " + deep + "; b = \"after-deep\";});}",
       TextRoot::kFont,
       {{"((((", Where("a", "", "g")},
        {"(((()", Where("", "", "g")},
        {"after-deep", Where("b", "", "g")}}},
  });
}

// A finder that goes on past the whole of a real document, checked against
// what a plain search of its lines finds.
TEST(LocationTest, RealDocument) {
  const std::filesystem::path path =
      std::filesystem::path(QUILLMEND_SHARED_CORPUS) /
      "go108go__Chokokutai__Chokokutai.glyphs";
  std::ifstream in(path, std::ios::binary);
  if (!in) GTEST_SKIP() << "no " << path;
  // Read in binary, whole, so offsets in the string are the file's byte offsets.
  const std::string text{std::istreambuf_iterator<char>(in), {}};

  LocationFinder finder(text, TextRoot::kFont);
  // "\nvalue = \"" is 10 bytes (1 + 5 + 3 + 1), so family + 10 is the first byte of the value's
  // text.
  const size_t family = text.find("\nvalue = \"Japanese;");
  ASSERT_NE(family, std::string::npos);
  EXPECT_EQ(finder.At(family + 10), Where("localizedFamilyName"));
  // "\nfamilyName = " is 14 bytes, so name + 14 is the value's first byte.
  const size_t name = text.find("\nfamilyName = ");
  ASSERT_NE(name, std::string::npos);
  EXPECT_EQ(finder.At(name + 14), Where("familyName"));
  // The first glyph's first node, in its master's layer: the master has no
  // name, weight or width, so the editor calls it Regular.
  const size_t node = text.find("\"711 50 LINE\"", text.find("\nglyphs = ("));
  ASSERT_NE(node, std::string::npos);
  EXPECT_EQ(finder.At(node + 1), Where("nodes", "", "A", "Regular"));

  // Every glyph's name, to the document's end.
  constexpr std::string_view kGlyphName = "\nglyphname = ";
  // Each glyphname after that node, in order, so the same finder is carried forward through the
  // whole file.
  for (size_t at = text.find(kGlyphName, node); at != std::string::npos;
       at = text.find(kGlyphName, at + 1)) {
    const size_t begin = at + kGlyphName.size();
    std::string glyph = text.substr(begin, text.find(';', begin) - begin);
    // A quoted name loses its quotes; escapes inside it are left as they are.
    if (glyph.front() == '"') glyph = glyph.substr(1, glyph.size() - 2);
    SCOPED_TRACE(glyph);
    ASSERT_EQ(finder.At(begin), Where("glyphname", "", glyph));
  }
  // The last byte lies outside every key.
  EXPECT_EQ(finder.At(text.size() - 1), kNowhere);
}

TEST(LocationTest, RealGlyphFile) {
  const std::filesystem::path path =
      std::filesystem::path(QUILLMEND_SHARED_CORPUS) /
      "Kief-Type-Foundry__Fustat/Fustat.glyphspackage/glyphs/u.glyph";
  std::ifstream in(path, std::ios::binary);
  if (!in) GTEST_SKIP() << "no " << path;
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  LocationFinder finder(text, TextRoot::kGlyph);
  const size_t anchor = text.find("name = bottom;");
  ASSERT_NE(anchor, std::string::npos);
  // "name = " is 7 bytes, so anchor + 7 is the first byte of "bottom"; a lone glyph file knows no
  // master names, so the layer shows its id.
  EXPECT_EQ(finder.At(anchor + 7),
            Where("name", "", "u", "3114FB65-9464-41A5-B67E-A8F9F43C0EF1"));
}

}  // namespace
}  // namespace repair
