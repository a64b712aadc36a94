// The web page's way into the repair pass, for its worker (worker.js): the
// document's bytes go into a buffer here, the pass hands the copy to the
// worker as it writes it, and the report comes out as the command line's
// --json gives it. The same pass as the command line's, compiled to
// WebAssembly.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "repair/document/document_name.h"
#include "repair/document/report.h"
#include "repair/document/report_json.h"
#include "repair/pass/byte_sink.h"
#include "repair/pass/repair_pass.h"
#include "repair/pass/text_encoding.h"

namespace {

// Damaged runs described in the report; the counts cover them all.
constexpr size_t kMaxListedRuns = 1000;

// The copy leaves the engine's memory a slice at a time, for the worker to
// gather into the file it offers: the engine never holds the document and
// its whole copy at once.
EM_JS(void, TakeCopySlice, (const char* data, size_t size), {
  takeCopySlice(HEAPU8.subarray(data, data + size));
});

// Gathers what the pass writes into slices of a few MiB and hands each to
// the worker, which copies it out at once.
class CopySink : public repair::ByteSink {
 public:
  static constexpr size_t kSlice = size_t{16} << 20;

  ~CopySink() override { Flush(); }

  void Write(std::string_view bytes) override {
    if (slice_.capacity() < kSlice) slice_.reserve(kSlice);  // once there is a copy
    if (slice_.size() + bytes.size() > kSlice) Flush();
    if (bytes.size() >= kSlice) {
      TakeCopySlice(bytes.data(), bytes.size());
    } else {
      slice_.append(bytes);
    }
  }

  void Flush() {
    if (!slice_.empty()) TakeCopySlice(slice_.data(), slice_.size());
    slice_.clear();
  }

 private:
  std::string slice_;
};

// Lists the first runs for the report, in the same JSON as the command
// line's --json.
class RunList : public repair::RunObserver {
 public:
  explicit RunList(repair::JsonReport* json) : json_(json) {}
  bool listening() const override { return listed_ < kMaxListedRuns; }
  void OnRun(const repair::RunReport& run) override {
    json_->AddRun(run);
    ++listed_;
  }

 private:
  repair::JsonReport* json_;
  size_t listed_ = 0;
};

struct Session {
  std::string name;
  std::unique_ptr<char[]> document;
  size_t document_size = 0;
  std::string report;
};

Session session;

}  // namespace

extern "C" {

/// Starts a document named `name` (UTF-8) of `size` bytes: room for the
/// worker to fill with them, or null, either because the name is not a
/// document's (the report then says so) or because there is not enough
/// memory (the report is then empty).
EMSCRIPTEN_KEEPALIVE char* quillmend_begin(const char* name, size_t size) {
  session = Session();
  session.name = name;
  if (repair::DocumentKindOf(session.name) != repair::DocumentKind::kFile) {
    repair::JsonReport json(&session.report);
    json.BeginDocument(session.name);
    json.EndDocument({.outcome = repair::OutcomeName(repair::FixOutcome::kNotADocument)});
    return nullptr;
  }
  session.document.reset(new (std::nothrow) char[size > 0 ? size : 1]);
  session.document_size = session.document ? size : 0;
  return session.document.get();
}

/// Repairs the document in the buffer, handing the copy to the worker as it
/// is made (takeCopySlice), if a run is repaired.
EMSCRIPTEN_KEEPALIVE void quillmend_repair() {
  const std::string_view document(session.document.get(), session.document_size);
  repair::JsonReport json(&session.report);
  json.BeginDocument(session.name);
  // Text in another encoding holds no run that could be found.
  if (const repair::TextEncoding encoding = repair::TextEncodingOf(document);
      encoding != repair::TextEncoding::kUtf8) {
    session.document.reset();
    const repair::RepairReport nothing;
    const std::string error = "is " + std::string(repair::NameOf(encoding)) + " text, not UTF-8";
    json.EndDocument({.outcome = repair::OutcomeName(repair::FixOutcome::kNotUtf8),
                      .report = &nothing,
                      .error = error,
                      .encoding = repair::NameOf(encoding)});
    return;
  }
  RunList list(&json);
  CopySink sink;
  const repair::RepairReport report =
      repair::RepairText(document, &sink, repair::CopyWhen::kRunsRepaired, &list);
  sink.Flush();
  session.document.reset();  // done with: its memory may hold the report
  const std::optional<repair::FixOutcome> without_copy =
      repair::OutcomeWithoutCopy(report);
  const std::string target =
      without_copy ? "" : repair::FixedCopyName(session.name);
  json.EndDocument(
      {.outcome = repair::OutcomeName(without_copy.value_or(repair::FixOutcome::kRepaired)),
       .report = &report,
       .target = target});
}

EMSCRIPTEN_KEEPALIVE const char* quillmend_report() { return session.report.c_str(); }

/// Frees what the last document took.
EMSCRIPTEN_KEEPALIVE void quillmend_release() { session = Session(); }

/// What the page needs to know to tell a report as the application does:
/// how many runs left a message names, and how many characters of each.
EMSCRIPTEN_KEEPALIVE const char* quillmend_limits() {
  static const std::string limits =
      "{\"named_in_message\": " + std::to_string(repair::kLeftRunsNamedInMessage) +
      ", \"shown_characters\": " +
      std::to_string(repair::RepairReport::kMaxShownCharacters) + "}";
  return limits.c_str();
}

}  // extern "C"
