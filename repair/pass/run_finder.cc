#include "repair/pass/run_finder.h"

#include <algorithm>

#include "repair/pass/byte_search.h"

namespace repair {

namespace {

// Whether the backslash at `pos` is the second half of an escaped backslash:
// a string's backslashes pair up from the first of a row, so it is when an
// odd number of backslashes stand right before it.
bool IsEscapedBackslash(std::string_view text, size_t pos) {
  size_t before = 0;
  while (before < pos && text[pos - 1 - before] == '\\') ++before;
  return before % 2 == 1;
}

// The lead byte of every raw unit (U+FF00-U+FFFF is EF BC-BF xx).
constexpr char kRawLead = '\xEF';

}  // namespace

std::optional<RunFinder::Run> RunFinder::Next(size_t limit) {
  const std::string_view document = document_;
  limit = std::min(limit, document.size());
  const std::string_view before_limit = document.substr(0, limit);
  while (search_ < limit) {
    // The next backslash or raw lead byte; until the first carriage return
    // is found, the same read of the document also looks for one.
    const size_t start = FindAnyByte(before_limit, search_, '\\', kRawLead,
                                     has_carriage_returns_ ? '\\' : '\r');
    if (start == std::string_view::npos) {
      search_ = limit;
      break;
    }
    unsigned char byte;
    std::optional<RunForm> form;
    if (document[start] == '\r') {
      has_carriage_returns_ = true;
    } else if (document[start] == kRawLead) {
      if (RawUnitAt(document, start, &byte) != 0) form = RunForm::kRaw;
    } else if (EscapedUnitAt(document, start, &byte) != 0 &&
               !IsEscapedBackslash(document, start)) {
      form = RunForm::kEscaped;
    }
    if (!form) {
      search_ = start + 1;
      continue;
    }
    search_ = start;
    return Run{start, *form};
  }
  return std::nullopt;
}

}  // namespace repair
