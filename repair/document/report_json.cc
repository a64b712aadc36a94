#include "repair/document/report_json.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace repair {

namespace {

// A JSON string; bytes that are not UTF-8 become U+FFFD.
std::string Json(std::string_view text) {
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PartField(std::string_view part) {
  return part.empty() ? "" : "\"part\": " + Json(part) + ", ";
}

}  // namespace

void JsonReport::BeginDocument(std::string_view document) {
  *out_ += "{\"document\": " + Json(document) + ", \"runs\": [";
  first_run_ = true;
}

void JsonReport::AddRun(const RunReport& run) {
  const bool repaired = run.verdict == RunVerdict::kRepair;
  *out_ += (first_run_ ? "\n  {" : ",\n  {") + PartField(run.part) +
           "\"line\": " + std::to_string(run.line) + ", \"form\": " +
           (run.form == RunForm::kRaw     ? "\"raw\""
            : run.form == RunForm::kMixed ? "\"mixed\""
                                          : "\"escaped\"") +
           ", \"text\": " +
           Json(RunAsShown(run.bytes, std::numeric_limits<size_t>::max())) +
           (repaired ? ", \"becomes\": " + Json(run.bytes)
                     : ", \"left\": " + Json(kMayBeGenuine)) +
           "}";
  first_run_ = false;
}

void JsonReport::EndDocument(const JsonDocumentEnd& end) {
  *out_ += (first_run_ ? "]" : "\n]") + std::string(", \"outcome\": ") +
           Json(end.outcome);
  if (const RepairReport* report = end.report) {
    *out_ += ", \"runs_found\": " + std::to_string(report->runs_found) +
             ", \"runs_repaired\": " + std::to_string(report->runs_repaired) +
             ", \"runs_left\": " + std::to_string(report->runs_left) +
             ", \"left_runs\": [";
    for (const LeftRun& left : report->left_runs) {
      *out_ += (&left == report->left_runs.data() ? "{" : ", {") +
               PartField(left.part) + "\"line\": " + std::to_string(left.line) +
               ", \"text\": " + Json(left.text) + "}";
    }
    *out_ += "]";
  }
  if (!end.target.empty()) *out_ += ", \"target\": " + Json(end.target);
  if (!end.error.empty()) {
    if (!end.part.empty()) *out_ += ", \"part\": " + Json(end.part);
    *out_ += ", \"error\": " + Json(end.error);
  }
  if (!end.encoding.empty()) *out_ += ", \"encoding\": " + Json(end.encoding);
  *out_ += "}";
}

}  // namespace repair
