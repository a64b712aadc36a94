/*
 * Implements the two regex helpers over one shared RegEx object. Each call rebuilds that object
 * through PrepareRegEx, compiles the pattern into it and executes it. A compile error goes to a
 * replaceable message sink, which is stderr by default. RegExFind turns its character start into a
 * byte offset before it searches the whole text.
 */
#include "repair/regex_helpers.h"

#include <cstdio>

#include "repair/utf8.h"

namespace repair {

namespace {

class StderrSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
};

StderrSink stderr_sink;
// This pointer is never null, because SetMessageSink maps nullptr back to stderr_sink.
MessageSink* message_sink = &stderr_sink;

// Makes a fresh pattern object and compiles `pattern`, showing the error when
// it does not compile.
bool CompileFresh(std::string_view pattern, bool caseless) {
  PrepareRegEx(caseless);
  if (theRegEx->Compile(pattern)) return true;
  message_sink->ShowMessage(RegExErrorText(theRegEx->error_message()));
  return false;
}

}  // namespace

std::unique_ptr<RegEx> theRegEx;

void SetMessageSink(MessageSink* sink) {
  message_sink = sink != nullptr ? sink : &stderr_sink;
}

std::string RegExErrorText(const std::string& pcre_message) {
  return "RegEx Error: \n" + pcre_message;
}

void PrepareRegEx(bool caseless) {
  // The old object is destroyed before the new one is built, so two never exist at once.
  theRegEx.reset();
  theRegEx = std::make_unique<RegEx>(0);
  theRegEx->set_caseless(caseless);
  theRegEx->set_multiline(true);
  theRegEx->set_ungreedy(false);
  theRegEx->set_newline_any(true);
}

bool RegExMatch(std::string_view text, std::string_view pattern,
                bool caseless) {
  // These tests come before compiling, so empty input leaves theRegEx untouched, possibly still
  // null.
  if (text.empty() || pattern.empty()) return false;
  if (!CompileFresh(pattern, caseless)) return false;
  return theRegEx->Execute(text, 0) > 0;
}

std::string RegExFind(std::string_view text, std::string_view pattern,
                      int32_t start, bool caseless) {
  if (text.empty() || pattern.empty()) return {};
  if (!CompileFresh(pattern, caseless)) return {};
  // start counts characters, but Execute takes a byte offset into the same subject.
  const size_t start_byte = utf8::ByteOffsetOfCharacter(
      text, start > 0 ? static_cast<size_t>(start) : 0);
  // A result of 0 means a capturing group beyond the offsets vector took part, so it counts as no
  // match here.
  if (theRegEx->Execute(text, start_byte) < 1) return {};
  // \K can put the reported start after the end; that is an empty match.
  if (theRegEx->match_end() <= theRegEx->match_start()) return {};
  return std::string(text.substr(
      theRegEx->match_start(),
      theRegEx->match_end() - theRegEx->match_start()));
}

}  // namespace repair
