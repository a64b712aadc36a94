// A compiled regular expression on PCRE2 (8-bit, UTF mode), shaped after the
// pattern object the helpers in regex_helpers.h expect: options set one by one,
// then Compile, then Execute with a fixed-size offsets vector.

#ifndef QUILLMEND_REPAIR_REGEX_H_
#define QUILLMEND_REPAIR_REGEX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace repair {

class RegEx {
 public:
  /// `vector_size` is raised to at least 51 entries, cut to at most 65535 and
  /// rounded down to a multiple of 3. Two thirds of it hold offsets: with 51
  /// entries, the whole match and capturing groups 1 to 16.
  explicit RegEx(int vector_size = 0);
  ~RegEx();
  RegEx(const RegEx&) = delete;
  RegEx& operator=(const RegEx&) = delete;

  // Compile options. A new object is UTF, ungreedy, and nothing else.
  void set_caseless(bool on) { SetOption(PCRE2_CASELESS, on); }
  void set_multiline(bool on) { SetOption(PCRE2_MULTILINE, on); }
  void set_ungreedy(bool on) { SetOption(PCRE2_UNGREEDY, on); }
  void set_newline_any(bool on) { newline_any_ = on; }

  /// Compiles `pattern` (UTF-8). On failure returns false and error_message()
  /// holds PCRE2's text, e.g. "missing closing parenthesis".
  bool Compile(std::string_view pattern);
  const std::string& error_message() const { return error_message_; }

  /// Runs the compiled pattern over all of `subject`, starting the search at
  /// byte `start`. Returns PCRE2's result: positive on a match, 0 when a
  /// capturing group beyond the offsets vector took part, negative for no
  /// match or an error. Invalid UTF-8 in the subject never matches and is
  /// never read past; it is not an error.
  int Execute(std::string_view subject, size_t start);

  /// Byte offsets of the whole match after a positive Execute.
  size_t match_start() const { return match_start_; }
  size_t match_end() const { return match_end_; }

  int vector_size() const { return vector_size_; }

 private:
  void SetOption(uint32_t option, bool on) {
    options_ = on ? (options_ | option) : (options_ & ~option);
  }

  uint32_t options_;
  bool newline_any_ = false;
  int vector_size_;
  pcre2_code* code_ = nullptr;
  pcre2_match_data* match_data_ = nullptr;
  std::string error_message_;
  std::string padded_;  // a subject copied with room after it (Execute)
  size_t match_start_ = 0;
  size_t match_end_ = 0;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_REGEX_H_
