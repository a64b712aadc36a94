/*
 * Checks ParseOptions through a helper that builds a real argv: accepted command lines, how
 * --split-list keeps options apart from documents, how --whole-packages folds paths into their
 * package folder, and the exact message for each refused line. A refused line returns no options
 * and fills the error string.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cli {
namespace {

// Puts the program name first and ends the array with a null pointer; argc counts the strings
// only, so {"a.glyphs"} gives argc 2. The pointers point into args, which lives until ParseOptions
// returns.
std::optional<Options> Parse(std::vector<std::string> args, std::string* error) {
  args.insert(args.begin(), "quillmend-cli");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return ParseOptions(static_cast<int>(args.size()), argv.data(), error);
}

TEST(ParseOptions, Accepts) {
  std::string error;
  auto options = Parse({"a.glyphs", "b.glyphs"}, &error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->documents.size(), 2u);
  // With no flags, force and check are off and no output is set.
  EXPECT_FALSE(options->force || options->check || options->output);

  options = Parse({"-f", "-o", "out.glyphs", "a.glyphs"}, &error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->force);
  EXPECT_EQ(options->output, "out.glyphs");

  // After "--" every argument is a document, even one starting with a dash.
  options = Parse({"--output-dir=out", "--", "-a.glyphs"}, &error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->output_dir, "out");
  EXPECT_EQ(options->documents.at(0), "-a.glyphs");

  options = Parse({"--check", "a.glyphs"}, &error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->check);

  // A lone dash names standard input as the document and standard output as the -o value.
  options = Parse({"-o", "-", "-"}, &error);  // a filter
  ASSERT_TRUE(options);
  EXPECT_EQ(options->output, "-");
  EXPECT_EQ(options->documents.at(0), "-");

  // --version stands alone with no document, unlike an empty line, which is refused.
  options = Parse({"--version"}, &error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->version);
}

// The runs of a split list tell their options from their documents, which
// follow "--" in a hook, whatever they are named.
TEST(ParseOptions, SplitListKeepsTheOptionsApart) {
  std::string error;
  const auto options = Parse({"--check", "--split-list", "--", "-v.glyphs", "--strict"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->split_list);
  EXPECT_FALSE(options->strict);
  // arguments keeps each option up to and including "--", one per line; "--strict" comes after it,
  // so it is a document and strict stays off.
  EXPECT_EQ(options->arguments, "--check\n--split-list\n--\n");
  ASSERT_EQ(options->documents.size(), 2u);
  EXPECT_EQ(options->documents[0], "-v.glyphs");
  // An option placed after a document is still recorded, so only "--split-list" lands in
  // arguments.
  EXPECT_EQ(Parse({"A.glyphs", "--split-list"}, &error)->arguments, "--split-list\n");
}

// A commit hook is given the files that changed, a package's among them.
TEST(ParseOptions, WholePackagesTakesEachPackageOnce) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> documents;
  };
  // Paths inside a folder ending in .glyphspackage become that folder, once, in first-seen order,
  // so the first case gives A.glyphspackage then B.glyphs.
  const Case cases[] = {
      {{"--whole-packages", "A.glyphspackage/fontinfo.plist", "A.glyphspackage/glyphs/a.glyph",
        "B.glyphs", "A.glyphspackage/glyphs/b.glyph"},
       {"A.glyphspackage", "B.glyphs"}},
      {{"--whole-packages", "fonts/A.glyphspackage/glyphs/a.glyph", "fonts/A.glyphspackage"},
       {"fonts/A.glyphspackage"}},
      // Only a folder named as a package is one; a file outside any stays.
      {{"--whole-packages", "glyphspackage/a.glyph", "notes/A.glyphspackage.txt"},
       {"glyphspackage/a.glyph", "notes/A.glyphspackage.txt"}},
      // Without the option a file inside a package stays that file, which
      // is then no document.
      {{"A.glyphspackage/glyphs/a.glyph", "A.glyphspackage/glyphs/b.glyph"},
       {"A.glyphspackage/glyphs/a.glyph", "A.glyphspackage/glyphs/b.glyph"}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto options = Parse(c.args, &error);
    ASSERT_TRUE(options) << error;
    std::vector<std::string> documents;
    for (const auto& document : options->documents) documents.push_back(document.string());
    // The last argument labels the failing case.
    EXPECT_EQ(documents, c.documents) << c.args.back();
  }
}

TEST(ParseOptions, Refuses) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // An empty list is refused for having no document; every other row fails on its options, and the
  // message must match word for word.
  const Case cases[] = {
      {{}, "no document given"},
      {{"-x", "a.glyphs"}, "unknown option -x"},
      {{"--frobnicate", "a.glyphs"}, "unknown option --frobnicate"},
      {{"a.glyphs", "-o"}, "option -o needs a value"},
      {{"a.glyphs", "--output"}, "option --output needs a value"},
      {{"-o", "x", "a.glyphs", "b.glyphs"},
       "-o takes one document; use --output-dir for several"},
      {{"-o", "x", "-d", "y", "a.glyphs"}, "-o and --output-dir cannot be used together"},
      {{"--check", "-o", "x", "a.glyphs"}, "--check writes nothing; it takes no output"},
      {{"-o", "x", "--output=y", "a.glyphs"}, "-o given twice"},
      {{"-d", "x", "-d", "x", "a.glyphs"}, "--output-dir given twice"},
      {{"-o", "", "a.glyphs"}, "option -o needs a file name, not an empty one"},
      {{"--output-dir=", "a.glyphs"},
       "option --output-dir needs a file name, not an empty one"},
      {{"-"}, "a document on standard input (-) needs -o FILE or --check"},
      {{"-d", "out", "-"}, "a document on standard input (-) needs -o FILE or --check"},
      {{"--check", "-", "-"}, "standard input (-) can be read only once"},
      {{"--in-place", "--check", "a.glyphs"}, "--check writes nothing; it cannot take --in-place"},
      {{"--in-place", "-d", "out", "a.glyphs"},
       "--in-place saves each copy as its document; it takes no output"},
      {{"--in-place", "-o", "x.glyphs", "a.glyphs"},
       "--in-place saves each copy as its document; it takes no output"},
      {{"--in-place", "-"}, "--in-place replaces documents by name; standard input (-) has none"},
      {{"--format=github", "a.glyphs"},
       "--format=github writes --check's findings; use it with --check"},
      {{"--format=github", "--check", "--json", "a.glyphs"},
       "--json and --format=github cannot be used together"},
      {{"--format=sarif", "--check", "a.glyphs"},
       "unknown --format sarif; the formats are text and github"},
      {{"--check", "--format"}, "option --format needs a value"},
  };
  for (const Case& c : cases) {
    std::string error;
    // error is fresh for each case, so a match shows that this call wrote the message.
    EXPECT_FALSE(Parse(c.args, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace cli
