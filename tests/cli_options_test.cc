#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cli {
namespace {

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
  EXPECT_FALSE(options->force || options->check || options->output);

  options = Parse({"-f", "-o", "out.glyphs", "a.glyphs"}, &error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->force);
  EXPECT_EQ(options->output, "out.glyphs");

  options = Parse({"--output-dir=out", "--", "-a.glyphs"}, &error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->output_dir, "out");
  EXPECT_EQ(options->documents.at(0), "-a.glyphs");

  options = Parse({"--check", "a.glyphs"}, &error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->check);

  options = Parse({"-o", "-", "-"}, &error);  // a filter
  ASSERT_TRUE(options);
  EXPECT_EQ(options->output, "-");
  EXPECT_EQ(options->documents.at(0), "-");

  options = Parse({"--version"}, &error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->version);
}

TEST(ParseOptions, Refuses) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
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
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace cli
