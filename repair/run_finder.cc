#include "repair/run_finder.h"

#include <algorithm>

#include "repair/byte_search.h"
#include "repair/run_conversion.h"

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

}  // namespace

size_t RunEnd(std::string_view document, size_t start) {
  return std::min(document.find('"', start + kRunStart.size()),
                  document.size());
}

std::optional<RunFinder::Run> RunFinder::Next(size_t limit,
                                              bool judge_long_runs) {
  const std::string_view document = document_;
  limit = std::min(limit, document.size());
  const std::string_view before_limit = document.substr(0, limit);
  while (search_ < limit) {
    // The next backslash; until the first carriage return is found, the
    // same read of the document also looks for one.
    const size_t start =
        has_carriage_returns_
            ? before_limit.find('\\', search_)
            : FindEitherByte(before_limit, search_, '\\', '\r');
    if (start == std::string_view::npos) {
      search_ = limit;
      break;
    }
    if (document[start] == '\r') has_carriage_returns_ = true;
    if (document.compare(start, kRunStart.size(), kRunStart) != 0) {
      search_ = start + 1;
      continue;
    }
    const size_t body = start + kRunStart.size();
    // A run holds at least one character after "\UFF", and no quote.
    if (body == document.size()) {
      search_ = body;
      break;
    }
    if (document[body] == '"' || IsEscapedBackslash(document, start)) {
      search_ = body;
      continue;
    }
    // The run's end and any carriage return in it, in one read of the run.
    size_t end = FindEitherByte(document, body, '"', '\r');
    const bool run_has_carriage_returns =
        end != std::string_view::npos && document[end] == '\r';
    if (run_has_carriage_returns) end = RunEnd(document, start);
    if (end == std::string_view::npos) end = document.size();
    search_ = end;
    if (run_has_carriage_returns) has_carriage_returns_ = true;
    if (!judge_long_runs && end - start >= kLongRunSize) {
      return Run{start, end, /*judged=*/false};
    }

    std::string_view run = document.substr(start, end - start);
    if (run_has_carriage_returns) {
      run_with_line_feeds_ = WithLineFeeds(run);
      run = run_with_line_feeds_;
    }
    if (Count(start, JudgeRun(run))) return Run{start, end, /*judged=*/true};
  }
  return std::nullopt;
}

bool RunFinder::Count(size_t start, const RunDecodeResult& verdict) {
  if (!verdict.damaged()) return false;
  ++report_->runs_found;
  if (!verdict.ok()) {
    ++report_->runs_left;
    if (report_->left_runs.size() < RepairReport::kMaxLeftRunDetails) {
      report_->left_runs.push_back({lines_.LineAt(start), verdict.error});
    }
    return false;
  }
  ++report_->runs_repaired;
  return true;
}

}  // namespace repair
