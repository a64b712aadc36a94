// The web page's way into the repair pass, for its worker (worker.js): the
// document's bytes go into a buffer here, the pass hands the copy to the
// worker as it writes it, and the report comes out as JSON. The same pass
// as the command line's, compiled to WebAssembly.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "repair/pass/byte_sink.h"
#include "repair/pass/repair_pass.h"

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

// Lists the first runs for the report, as the command line's --json does.
class RunList : public repair::RunObserver {
 public:
  bool listening() const override { return runs_.size() < kMaxListedRuns; }
  void OnRun(const repair::RunReport& run) override {
    const bool repaired = run.verdict == repair::RunVerdict::kRepair;
    nlohmann::json entry = {
        {"line", run.line},
        {"form", run.form == repair::RunForm::kRaw ? "raw" : "escaped"},
        {"text", repair::RunAsShown(run.bytes, repair::RepairReport::kMaxShownCharacters)},
    };
    if (repaired) {
      entry["becomes"] = std::string(run.bytes);
    } else {
      entry["left"] = true;
    }
    runs_.push_back(std::move(entry));
  }
  nlohmann::json& runs() { return runs_; }

 private:
  nlohmann::json runs_ = nlohmann::json::array();
};

struct Session {
  std::unique_ptr<char[]> document;
  size_t document_size = 0;
  std::string report;
};

Session session;

}  // namespace

extern "C" {

/// Room for a document of `size` bytes, for the worker to fill; null when
/// there is not enough memory.
EMSCRIPTEN_KEEPALIVE char* quillmend_document_buffer(size_t size) {
  session = Session();
  session.document.reset(new (std::nothrow) char[size > 0 ? size : 1]);
  session.document_size = session.document ? size : 0;
  return session.document.get();
}

/// Repairs the document in the buffer, handing the copy to the worker as it
/// is made (takeCopySlice), if a run is repaired.
EMSCRIPTEN_KEEPALIVE void quillmend_repair() {
  const std::string_view document(session.document.get(), session.document_size);
  RunList list;
  CopySink sink;
  const repair::RepairReport report =
      repair::RepairText(document, &sink, repair::CopyWhen::kRunsRepaired, &list);
  sink.Flush();
  session.document.reset();  // done with: its memory may hold the report
  // The first texts left as they were, wherever they are, for the messages.
  nlohmann::json left_runs = nlohmann::json::array();
  for (const repair::LeftRun& left : report.left_runs) {
    left_runs.push_back({{"line", left.line}, {"text", left.text}});
  }
  nlohmann::json json = {
      {"runs_found", report.runs_found},
      {"runs_repaired", report.runs_repaired},
      {"runs_left", report.runs_left},
      {"left_runs", std::move(left_runs)},
      {"runs", std::move(list.runs())},
  };
  session.report = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

EMSCRIPTEN_KEEPALIVE const char* quillmend_report() { return session.report.c_str(); }

/// Frees what the last document took.
EMSCRIPTEN_KEEPALIVE void quillmend_release() { session = Session(); }

}  // extern "C"
