/*
 * Builds GitHub Actions workflow command lines, escaping each property value and the message so
 * that none can end the command early.
 */
#include "cli/github_annotation.h"

namespace cli {

namespace {

// In a message only '%', CR and LF are escaped; a property escapes ':' and ',' too. "a:b,c"
// becomes "a%3Ab%2Cc" as a property and stays as it is in a message.
std::string Escape(std::string_view text, bool property) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '%': escaped += "%25"; break;
      case '\r': escaped += "%0D"; break;
      case '\n': escaped += "%0A"; break;
      case ':': escaped += property ? "%3A" : ":"; break;
      case ',': escaped += property ? "%2C" : ","; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string EscapeGithubMessage(std::string_view text) { return Escape(text, false); }

std::string EscapeGithubProperty(std::string_view text) { return Escape(text, true); }

// Empty properties, and a line of 0, are left out. The first property is set off by a space and
// each later one by a comma, so with none the line is "::warning::" followed by the message.
std::string GithubCommand(const GithubAnnotation& annotation) {
  std::string properties;
  const auto add = [&properties](std::string_view name, const std::string& value) {
    properties += (properties.empty() ? " " : ",") + std::string(name) + "=" + value;
  };
  if (!annotation.file.empty()) add("file", EscapeGithubProperty(annotation.file));
  if (annotation.line > 0) add("line", std::to_string(annotation.line));
  if (!annotation.title.empty()) add("title", EscapeGithubProperty(annotation.title));
  return "::" + std::string(annotation.level) + properties + "::" +
         EscapeGithubMessage(annotation.message);
}

}  // namespace cli
