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
#include "repair/document/document_text.h"
#include "repair/document/outcome.h"
#include "repair/document/report_json.h"
#include "repair/pass/byte_sink.h"
#include "repair/pass/repair_pass.h"
#include "crc32.h"

namespace {

// The copy leaves the engine's memory a slice at a time, for the worker to
// gather into the file it offers: the engine never holds the document and
// its whole copy at once.
EM_JS(void, TakeCopySlice, (const char* data, size_t size), {
  takeCopySlice(HEAPU8.subarray(data, data + size));
});

// Gathers what the pass writes into slices of a few MiB and hands each to
// the worker, which copies it out at once; sums up the copy's checksum, if
// asked to, for the zip archive that a package's copy is.
class CopySink : public repair::ByteSink {
 public:
  static constexpr size_t kSlice = size_t{16} << 20;

  explicit CopySink(web::Crc32* checksum = nullptr) : checksum_(checksum) {}
  ~CopySink() override { Flush(); }

  void Write(std::string_view bytes) override {
    if (slice_.capacity() < kSlice) slice_.reserve(kSlice);  // once there is a copy
    if (slice_.size() + bytes.size() > kSlice) Flush();
    if (bytes.size() >= kSlice) {
      if (checksum_ != nullptr) checksum_->Add(bytes);
      TakeCopySlice(bytes.data(), bytes.size());
    } else {
      slice_.append(bytes);
    }
  }

  void Flush() {
    if (slice_.empty()) return;
    if (checksum_ != nullptr) checksum_->Add(slice_);
    TakeCopySlice(slice_.data(), slice_.size());
    slice_.clear();
  }

 private:
  web::Crc32* checksum_;
  std::string slice_;
};

// Lists the first runs and warnings for the report, in the same JSON as the command
// line's --json.
class RunList : public repair::FindingObserver {
 public:
  explicit RunList(repair::JsonReport* json) : json_(json) {}
  bool listening() const override { return listed_ < repair::kListedRuns; }
  void OnFinding(const repair::Finding& finding) override {
    json_->AddRun(finding);
    ++listed_;
  }
  void OnWarning(const repair::WarningFinding& finding) override {
    json_->AddWarning(finding);
    ++listed_;
  }

 private:
  repair::JsonReport* json_;
  size_t listed_ = 0;
};

struct Session {
  std::string name;
  std::unique_ptr<char[]> document;  // a document's bytes, or a part's
  size_t document_size = 0;
  std::string report;
  web::Crc32 checksum;  // of the last part's copy, or of the last file checked
  // A package's, from its begin to its end: the report of its parts so far.
  std::optional<repair::JsonReport> json;
  std::optional<RunList> list;
  repair::DocumentReport package_report;
  // Whether text that may be UTF-8 read in a code page is repaired too (the
  // page's choice), or only reported.
  repair::Misreadings misreadings = repair::Misreadings::kReport;
};

Session session;

// The room for `size` bytes, or null.
char* MakeRoom(size_t size) {
  session.document.reset(new (std::nothrow) char[size > 0 ? size : 1]);
  session.document_size = session.document ? size : 0;
  return session.document.get();
}

// What the page's flag `code_pages` asks of text read in a code page.
repair::Misreadings MisreadingsOf(int code_pages) {
  return code_pages != 0 ? repair::Misreadings::kRepair : repair::Misreadings::kReport;
}

// Ends a document's report: its outcome, the report of what was read of it
// (none for a text that is not UTF-8, which is not read through), for a
// document (or the package part `part`) that is not UTF-8 text, what it
// is instead, and whether a document has no byte (`empty`; never said of a
// package, whose parts are not documents).
void End(repair::JsonReport& json, repair::Outcome outcome,
         const repair::DocumentReport& report,
         repair::TextEncoding encoding = repair::TextEncoding::kUtf8,
         std::string_view part = {}, bool empty = false) {
  const std::string target =
      outcome == repair::Outcome::kRepaired ? repair::FixedCopyName(session.name) : "";
  // Text that is not UTF-8, and binary content, are not read through.
  const bool read = outcome != repair::Outcome::kNotUtf8 &&
                    outcome != repair::Outcome::kNotADocument;
  const std::string error =
      outcome != repair::Outcome::kNotUtf8 ? ""
      : encoding == repair::TextEncoding::kNotText
          ? "is not text"
          : "is " + std::string(repair::NameOf(encoding)) + " text, not UTF-8";
  json.EndDocument({.outcome = repair::OutcomeName(outcome),
                    .report = read ? &report : nullptr,
                    .target = target,
                    .part = part,
                    .error = error,
                    .encoding = outcome == repair::Outcome::kNotUtf8
                                    ? repair::NameOf(encoding)
                                    : "",
                    .empty = empty});
}

}  // namespace

extern "C" {

/// Starts a document named `name` (UTF-8) of `size` bytes: room for the
/// worker to fill with them, or null, either because the name is not a
/// document's (the report then says so) or because there is not enough
/// memory (the report is then empty). Text that may be UTF-8 read in a
/// code page is repaired too when `code_pages` is not 0, else reported.
EMSCRIPTEN_KEEPALIVE char* quillmend_begin(const char* name, size_t size, int code_pages) {
  session = Session();
  session.name = name;
  session.misreadings = MisreadingsOf(code_pages);
  if (repair::DocumentKindOf(session.name) != repair::DocumentKind::kFile) {
    repair::JsonReport json(&session.report);
    json.BeginDocument(session.name);
    json.EndDocument({.outcome = repair::OutcomeName(repair::Outcome::kNotADocument)});
    return nullptr;
  }
  return MakeRoom(size);
}

/// Repairs the document in the buffer, handing the copy to the worker as it
/// is made (takeCopySlice), if a run is repaired.
EMSCRIPTEN_KEEPALIVE void quillmend_repair() {
  const std::string_view document(session.document.get(), session.document_size);
  repair::JsonReport json(&session.report);
  json.BeginDocument(session.name);
  RunList list(&json);
  CopySink sink;
  const repair::TextResult text =
      repair::RepairDocumentText(document, repair::Mode::kRepair, &sink, &list, {}, nullptr,
                                 session.misreadings);
  sink.Flush();
  session.document.reset();  // done with: its memory may hold the report
  repair::DocumentReport report;
  report.Add(text.report);
  End(json, text.outcome, report, text.encoding, {}, text.empty);
}

/// Starts the package `name`, whose parts come one by one
/// (quillmend_begin_file): false when the name is not a package's (the
/// report then says so). `code_pages` as for quillmend_begin, for every
/// part.
EMSCRIPTEN_KEEPALIVE bool quillmend_begin_package(const char* name, int code_pages) {
  session = Session();
  session.name = name;
  session.misreadings = MisreadingsOf(code_pages);
  repair::JsonReport& json = session.json.emplace(&session.report);
  json.BeginDocument(session.name);
  if (repair::DocumentKindOf(session.name) != repair::DocumentKind::kPackage) {
    json.EndDocument({.outcome = repair::OutcomeName(repair::Outcome::kNotADocument)});
    return false;
  }
  session.list.emplace(&json);
  return true;
}

/// Whether the file `path` inside a package is one of its parts, to be
/// repaired; every other file is copied as it is.
EMSCRIPTEN_KEEPALIVE bool quillmend_is_part(const char* path) {
  return repair::IsPackagePartName(path);
}

/// Whether `name` is a package's, by the command line's rule: the page
/// asks it of the folders a zip archive holds.
EMSCRIPTEN_KEEPALIVE bool quillmend_is_package(const char* name) {
  return repair::IsGlyphsPackageName(name);
}

/// Room for the next file of the package, of `size` bytes, or null when
/// there is not enough memory.
EMSCRIPTEN_KEEPALIVE char* quillmend_begin_file(size_t size) { return MakeRoom(size); }

/// Repairs the part `path` in the buffer, handing its copy to the worker
/// (takeCopySlice) if a run in it is repaired: 1 then, 0 when the part is
/// copied as it is, and -1 when it is not UTF-8 text (or no text at all),
/// which refuses the whole package (its report is then finished).
EMSCRIPTEN_KEEPALIVE int quillmend_repair_part(const char* path) {
  const std::string_view part(session.document.get(), session.document_size);
  session.checksum = {};
  CopySink sink(&session.checksum);
  const repair::TextResult text =
      repair::RepairDocumentText(part, repair::Mode::kRepair, &sink, &*session.list, path,
                                 nullptr, session.misreadings);
  sink.Flush();
  if (!text.read()) {
    session.document.reset();
    End(*session.json, repair::Outcome::kNotUtf8, session.package_report, text.encoding, path);
    return -1;
  }
  const bool repaired = text.outcome == repair::Outcome::kRepaired;
  if (!repaired) session.checksum.Add(part);
  session.document.reset();
  session.package_report.Add(text.report, path);
  return repaired ? 1 : 0;
}

/// The checksum of the file in the buffer (a package's file that goes into
/// its copy as it is, or a copy to be archived); frees the buffer.
EMSCRIPTEN_KEEPALIVE void quillmend_check_file() {
  session.checksum = {};
  session.checksum.Add({session.document.get(), session.document_size});
  session.document.reset();
}

/// The checksum of the last part as it goes into the package's copy, or of
/// the last file checked.
EMSCRIPTEN_KEEPALIVE uint32_t quillmend_checksum() { return session.checksum.value(); }

/// Ends the package: its report, for all its parts together.
EMSCRIPTEN_KEEPALIVE void quillmend_end_package() {
  End(*session.json,
      repair::OutcomeOfText(session.package_report, repair::Mode::kRepair),
      session.package_report);
}

EMSCRIPTEN_KEEPALIVE const char* quillmend_report() { return session.report.c_str(); }

/// Frees what the last document took.
EMSCRIPTEN_KEEPALIVE void quillmend_release() { session = Session(); }

/// What the page needs to know to show runs as the application does: how
/// many characters of each.
EMSCRIPTEN_KEEPALIVE const char* quillmend_limits() {
  static const std::string limits =
      "{\"shown_characters\": " + std::to_string(repair::kShownCharacters) + "}";
  return limits.c_str();
}

}  // extern "C"
