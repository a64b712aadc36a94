// The web page's way into the repair pass, for its worker (worker.js): the
// document's bytes go into a buffer here, the pass writes the copy into
// another, and the report comes out as JSON. The same pass as the command
// line's, compiled to WebAssembly.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "repair/byte_sink.h"
#include "repair/repair_pass.h"

namespace {

// Damaged chains described in the report; the counts cover them all.
constexpr size_t kMaxListedChains = 1000;
// How often the page hears how far the copy has come.
constexpr size_t kProgressStep = size_t{8} << 20;

EM_JS(void, ReportProgress, (double bytes_written), {
  postMessage({progress : bytes_written});
});

// The copy, and how far it has come. The pass hands it blocks of about a
// MiB; the page is told every few of them.
class CopySink : public repair::ByteSink {
 public:
  CopySink(std::string* copy, size_t document_size)
      : copy_(copy), document_size_(document_size) {}
  void Write(std::string_view bytes) override {
    if (failed_) return;
    if (copy_->empty()) {
      // A copy is never longer than its document and one line feed: room
      // for all of it at once keeps it from moving, and the memory it
      // takes at its peak from doubling. Asked for first without throwing,
      // to tell the page that memory ran out.
      char* room = static_cast<char*>(std::malloc(document_size_ + 1));
      if (room == nullptr) {
        failed_ = true;
        return;
      }
      std::free(room);
      copy_->reserve(document_size_ + 1);
    }
    copy_->append(bytes);
    if (copy_->size() >= next_report_) {
      ReportProgress(static_cast<double>(copy_->size()));
      next_report_ = copy_->size() + kProgressStep;
    }
  }
  bool failed() const { return failed_; }

 private:
  std::string* copy_;
  const size_t document_size_;
  size_t next_report_ = kProgressStep;
  bool failed_ = false;
};

// Lists the first chains for the report, as the command line's --json does.
class ChainList : public repair::ChainObserver {
 public:
  void OnChain(const repair::ChainReport& chain) override {
    if (chains_.size() == kMaxListedChains) return;
    const bool repaired = chain.verdict == repair::ChainVerdict::kRepair;
    nlohmann::json entry = {
        {"line", chain.line},
        {"form", chain.form == repair::ChainForm::kRaw ? "raw" : "escaped"},
        {"text", repair::ChainAsShown(chain.bytes, repair::RepairReport::kMaxShownCharacters)},
    };
    if (repaired) {
      entry["becomes"] = std::string(chain.bytes);
    } else {
      entry["left"] = true;
    }
    chains_.push_back(std::move(entry));
  }
  nlohmann::json& chains() { return chains_; }

 private:
  nlohmann::json chains_ = nlohmann::json::array();
};

struct Session {
  std::unique_ptr<char[]> document;
  size_t document_size = 0;
  std::string copy;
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

/// Repairs the document in the buffer; false when there is not enough
/// memory for its copy. The copy is made only if a chain is repaired.
EMSCRIPTEN_KEEPALIVE bool quillmend_repair() {
  const std::string_view document(session.document.get(), session.document_size);
  ChainList list;
  CopySink sink(&session.copy, session.document_size);
  const repair::RepairReport report =
      repair::RepairText(document, &sink, repair::CopyWhen::kRunsRepaired, &list);
  if (sink.failed()) return false;
  session.document.reset();  // its memory goes to the report and the page
  nlohmann::json json = {
      {"runs_found", report.runs_found},
      {"runs_repaired", report.runs_repaired},
      {"runs_left", report.runs_left},
      {"chains", std::move(list.chains())},
  };
  session.report = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return true;
}

EMSCRIPTEN_KEEPALIVE const char* quillmend_copy_data() { return session.copy.data(); }
EMSCRIPTEN_KEEPALIVE size_t quillmend_copy_size() { return session.copy.size(); }
EMSCRIPTEN_KEEPALIVE const char* quillmend_report() { return session.report.c_str(); }

/// Frees what the last document took.
EMSCRIPTEN_KEEPALIVE void quillmend_release() { session = Session(); }

}  // extern "C"
