#include "repair/regex.h"

#include <algorithm>

namespace repair {

namespace {

// PCRE2_MATCH_INVALID_UTF takes the place of switching UTF checks off: the
// engine then treats invalid bytes as never matching instead of relying on
// valid input, so a damaged document cannot make it read out of bounds.
// PCRE2_NO_DOTSTAR_ANCHOR: a pattern that starts with .* is otherwise tried
// only at the start of the subject and after line ends, which misses every
// match that lies after invalid bytes on the same line.
constexpr uint32_t kInitialOptions = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF |
                                     PCRE2_NO_DOTSTAR_ANCHOR | PCRE2_UNGREEDY;

}  // namespace

RegEx::RegEx(int vector_size) : options_(kInitialOptions) {
  vector_size_ = std::clamp(vector_size, 51, 65535);
  vector_size_ -= vector_size_ % 3;
}

RegEx::~RegEx() {
  pcre2_match_data_free(match_data_);
  pcre2_code_free(code_);
}

bool RegEx::Compile(std::string_view pattern) {
  pcre2_code_free(code_);
  code_ = nullptr;
  error_message_.clear();

  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  if (newline_any_) pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
  int error_code = 0;
  PCRE2_SIZE error_offset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()),
                        pattern.size(), options_, &error_code, &error_offset,
                        context);
  pcre2_compile_context_free(context);
  if (code_ == nullptr) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(error_code, buffer, sizeof buffer);
    error_message_.assign(reinterpret_cast<const char*>(buffer),
                          length > 0 ? static_cast<size_t>(length) : 0);
    return false;
  }
  return true;
}

int RegEx::Execute(std::string_view subject, size_t start) {
  if (code_ == nullptr) return PCRE2_ERROR_NULL;
  if (match_data_ == nullptr) {
    // Only the offset pairs count; the last third of the vector was the old
    // engine's work space.
    match_data_ = pcre2_match_data_create(
        static_cast<uint32_t>(vector_size_ / 3), nullptr);
  }
  // PCRE2 (10.42) reads a byte past the end of a subject that ends in an
  // invalid UTF-8 sequence when invalid UTF-8 is allowed (found by fuzzing:
  // a crash where the subject ends a page). Such a subject is matched from a
  // copy with room after its end.
  const size_t tail = std::min<size_t>(subject.size(), 4);
  if (std::any_of(subject.end() - tail, subject.end(),
                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    padded_.assign(subject);
    padded_.append(8, '\0');
    subject = std::string_view(padded_.data(), subject.size());
  }
  // An empty subject still needs a valid pointer.
  const char* data = subject.data() != nullptr ? subject.data() : "";
  const int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(data),
                             subject.size(), start, 0, match_data_, nullptr);
  if (rc > 0) {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match_data_);
    match_start_ = ovector[0];
    match_end_ = ovector[1];
  }
  return rc;
}

}  // namespace repair
