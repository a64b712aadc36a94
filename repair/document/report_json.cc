#include "repair/document/report_json.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "repair/document/visible_text.h"
#include "repair/pass/utf8.h"

namespace repair {

namespace {

// A JSON string; bytes that are not UTF-8 become U+FFFD. A character that
// a person could not see (visible_text.h) is escaped as \uXXXX (a pair of
// surrogates above U+FFFF), as the library does only for C0 controls: the
// report is read in terminals and editors too, where a raw U+202E would
// turn the rest of its line round and a raw C1 control may drive the
// terminal, and a script reads back the same character either way.
std::string Json(std::string_view text) {
  const std::string dumped = nlohmann::json(std::string(text)).dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string json;
  json.reserve(dumped.size());
  for (size_t pos = 0; pos < dumped.size();) {
    char32_t code_point = 0;
    // The library's output is UTF-8 throughout: it replaced what was not.
    const size_t length = utf8::Decode(dumped, pos, &code_point);
    if (length == 0 || !IsInvisible(code_point)) {
      const size_t copied = std::max<size_t>(length, 1);
      json.append(dumped, pos, copied);
      pos += copied;
      continue;
    }
    const auto escape = [&json](char32_t unit) {
      char escaped[12];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
      json += escaped;
    };
    if (code_point > 0xFFFF) {
      escape(0xD800 + ((code_point - 0x10000) >> 10));
      escape(0xDC00 + ((code_point - 0x10000) & 0x3FF));
    } else {
      escape(code_point);
    }
    pos += length;
  }
  return json;
}

// Base64 (RFC 4648), for names that JSON cannot hold as they are.
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    for (size_t j = 0; j < 3; ++j) {
      group = group << 8 | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
    }
    for (size_t j = 0; j < 4; ++j) {
      out += j <= n ? kDigits[(group >> (18 - 6 * j)) & 0x3F] : '=';
    }
  }
  return out;
}

// "key": NAME, and, for a name that is not UTF-8 (file names may be any
// bytes), "key_base64" beside it: the readable form has U+FFFD for what it
// cannot show, and a script needs the name exactly to find the file.
std::string NameField(std::string_view key, std::string_view name) {
  std::string field = "\"" + std::string(key) + "\": " + Json(name);
  if (!utf8::IsValid(name)) {
    field += ", \"" + std::string(key) + "_base64\": \"" + Base64(name) + "\"";
  }
  return field;
}

std::string PartField(std::string_view part) {
  return part.empty() ? "" : NameField("part", part) + ", ";
}

// ", \"key\": K, \"glyph\": G, ..." for the fields of `location` that are known.
std::string LocationFields(const Location& location) {
  std::string fields;
  const auto add = [&fields](std::string_view name, const std::string& value) {
    if (!value.empty()) fields += ", \"" + std::string(name) + "\": " + Json(value);
  };
  add("key", location.key);
  add("item", location.item);
  add("glyph", location.glyph);
  add("layer", location.layer);
  return fields;
}

}  // namespace

std::string_view WarningName(WarningKind kind) {
  switch (kind) {
    case WarningKind::kControlCharacter:
      return "control-character";
    case WarningKind::kLoneSurrogate:
      return "lone-surrogate";
    case WarningKind::kByteOrderMark:
      return "byte-order-mark";
    case WarningKind::kNotUtf8:
      return "not-utf8";
    case WarningKind::kMisreading:
      return "misreading";
  }
  return "";
}

void JsonReport::BeginDocument(std::string_view document) {
  *out_ += "{" + NameField("document", document) + ", \"runs\": [";
  first_run_ = true;
  warnings_.clear();
  warnings_listed_ = 0;
}

void JsonReport::AddWarning(const WarningFinding& finding) {
  // Kept until the document ends: a binary file may be all warnings.
  if (warnings_listed_ == kListedRuns) return;
  ++warnings_listed_;
  const WarningReport& warning = finding.warning;
  warnings_ += (warnings_.empty() ? "\n  {" : ",\n  {") + PartField(finding.part) +
               "\"line\": " + std::to_string(warning.line) + LocationFields(finding.location) +
               ", \"kind\": \"" +
               std::string(WarningName(warning.kind)) + "\", \"text\": " +
               Json(WarningAsShown(warning.kind, warning.bytes)) +
               (warning.code_page ? ", \"becomes\": " + Json(warning.becomes) +
                                        ", \"code_page\": " + Json(NameOf(*warning.code_page))
                                  : std::string()) +
               "}";
}

void JsonReport::AddRun(const Finding& finding) {
  const RunReport& run = finding.run;
  const bool repaired = run.verdict == RunVerdict::kRepair;
  *out_ += (first_run_ ? "\n  {" : ",\n  {") + PartField(finding.part) +
           "\"line\": " + std::to_string(run.line) + LocationFields(finding.location) +
           ", \"form\": " +
           (run.form == RunForm::kRaw     ? "\"raw\""
            : run.form == RunForm::kMixed ? "\"mixed\""
                                          : "\"escaped\"") +
           ", \"text\": " +
           Json(RunTextAsShown(run, std::numeric_limits<size_t>::max())) +
           (repaired ? ", \"becomes\": " + Json(run.becomes) +
                           (run.layers > 1 ? ", \"layers\": " + std::to_string(run.layers)
                                           : std::string()) +
                           (run.code_page ? ", \"code_page\": " + Json(NameOf(*run.code_page))
                                          : std::string()) +
                           (run.misread ? ", \"misread\": true" : "")
                     : ", \"left\": " + Json(kMayBeGenuine)) +
           "}";
  first_run_ = false;
}

void JsonReport::EndDocument(const JsonDocumentEnd& end) {
  *out_ += (first_run_ ? "]" : "\n]") + std::string(", \"outcome\": ") +
           Json(end.outcome);
  if (const DocumentReport* report = end.report) {
    *out_ += ", \"runs_found\": " + std::to_string(report->runs_found) +
             ", \"runs_repaired\": " + std::to_string(report->runs_repaired) +
             ", \"runs_left\": " + std::to_string(report->runs_left) +
             ", \"left_runs\": [";
    for (const PlacedLeftRun& left : report->left_runs) {
      *out_ += (&left == report->left_runs.data() ? "{" : ", {") +
               PartField(left.part) + "\"line\": " + std::to_string(left.line) +
               LocationFields(left.location) + ", \"text\": " + Json(left.text) + "}";
    }
    *out_ += "]";
    if (report->runs_left > 0) {
      *out_ += ", \"left_named\": " + Json(LeftRunsNamed(*report));
    }
    *out_ += ", \"warnings_found\": " + std::to_string(report->warnings) + ", \"warnings\": [" +
             warnings_ + (warnings_.empty() ? "]" : "\n]");
  }
  warnings_.clear();
  if (!end.target.empty()) *out_ += ", " + NameField("target", end.target);
  if (!end.error.empty()) {
    if (!end.part.empty()) *out_ += ", " + NameField("part", end.part);
    *out_ += ", \"error\": " + Json(end.error);
  }
  if (!end.encoding.empty()) *out_ += ", \"encoding\": " + Json(end.encoding);
  if (end.empty) *out_ += ", \"empty\": true";
  *out_ += "}";
}

}  // namespace repair
