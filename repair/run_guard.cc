/*
 * Keeps the identities of the documents being repaired and of the copies already written, so that
 * a copy's target is refused when it is the same file as one of them, whatever name or link leads
 * to it. Identities come from stat, which follows links. A path that stat cannot read is left out
 * of the lists and passes CheckTarget. AddCopy records a target only when stat finds it there.
 */
#include "repair/run_guard.h"

#include <sys/stat.h>

#include <algorithm>

namespace repair {

namespace {

// The file that `path` leads to, through links.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity::Of(info);
}

}  // namespace

void RunGuard::AddDocument(const std::filesystem::path& document) {
  if (const auto identity = IdentityOf(document)) AddDocument(*identity);
}

void RunGuard::AddDocument(const FileIdentity& document) {
  documents_.push_back(document);
}

Status RunGuard::CheckTarget(const std::filesystem::path& target,
                             const std::optional<FileIdentity>& document) const {
  return CheckTarget(IdentityOf(target), document);
}

Status RunGuard::CheckTarget(const std::optional<FileIdentity>& file,
                             const std::optional<FileIdentity>& document) const {
  if (!file) return Status();  // nothing there yet
  // The checks run in this order: the current document, then the other documents, then earlier
  // copies. The first match decides the code, and an earlier copy's error carries the path of the
  // document that copy was made from.
  if (file == document) {
    return Status::Error(Status::Code::kIsTheDocument,
                         "the copy would replace the document");
  }
  if (std::find(documents_.begin(), documents_.end(), *file) !=
      documents_.end()) {
    return Status::Error(Status::Code::kIsADocument,
                         "the copy would replace another document");
  }
  for (const Copy& copy : copies_) {
    if (copy.file == *file) {
      return Status::Error(Status::Code::kIsAnEarlierCopy,
                           copy.document.string());
    }
  }
  return Status();
}

void RunGuard::AddCopy(const std::filesystem::path& target,
                       const std::filesystem::path& document) {
  if (const auto identity = IdentityOf(target)) {
    copies_.push_back({*identity, document});
  }
}

}  // namespace repair
