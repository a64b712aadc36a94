#include "repair/document/batch_guard.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "repair/document/document_name.h"

namespace repair {

namespace {

// The file that `path` leads to, through links.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity::Of(info);
}

// Where `path` is, through links; for a link itself (a target replaced as a
// link), where the link is.
std::optional<std::filesystem::path> PlaceOf(const std::filesystem::path& path,
                                             bool through_link) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::nullopt;
  if (!through_link) {
    // "a/b/." and "a/b/" name b, not a file in it.
    absolute = absolute.lexically_normal();
    if (!absolute.has_filename()) absolute = absolute.parent_path();
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(absolute.parent_path(), error);
    if (error) return std::nullopt;
    return folder / absolute.filename();
  }
  std::filesystem::path place = std::filesystem::weakly_canonical(absolute, error);
  if (error) return std::nullopt;
  return place;
}

// Whether `inner` is `outer` or lies inside it.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto inner_part = inner.begin();
  for (const std::filesystem::path& outer_part : outer) {
    if (outer_part.empty()) continue;  // a trailing separator
    if (inner_part == inner.end() || *inner_part != outer_part) return false;
    ++inner_part;
  }
  return true;
}

}  // namespace

void BatchGuard::AddDocument(const std::filesystem::path& document) {
  struct stat info;
  if (::stat(document.c_str(), &info) != 0) return;
  AddDocument(FileIdentity::Of(info));
  if (auto place = PlaceOf(document, true)) {
    places_.push_back({std::move(*place), S_ISDIR(info.st_mode)});
  }
}

void BatchGuard::AddStandardInput() {
  struct stat input;
  if (::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode)) {
    AddDocument(FileIdentity::Of(input));
  }
}

void BatchGuard::AddDocument(const FileIdentity& document) {
  documents_.push_back(document);
}

Refusal BatchGuard::CheckTarget(const std::filesystem::path& target,
                                const std::optional<FileIdentity>& document) const {
  if (Refusal refused = CheckTarget(IdentityOf(target), document)) return refused;
  const std::optional<std::filesystem::path> place = PlaceOf(target, false);
  if (!place) return {};  // the writer will say what is wrong
  for (const Place& document_place : places_) {
    if (document_place.is_folder && IsWithin(place->parent_path(), document_place.path)) {
      return {Refusal::Code::kInsideADocument};
    }
    if (IsWithin(document_place.path, *place)) {
      return {Refusal::Code::kHoldsADocument};
    }
  }
  // A package is a document, whoever's it is: nothing goes inside one.
  for (const std::filesystem::path& folder : place->parent_path()) {
    if (DocumentKindOf(folder.string()) == DocumentKind::kPackage) {
      return {Refusal::Code::kInsideAPackage};
    }
  }
  return {};
}

Refusal BatchGuard::CheckTarget(const std::optional<FileIdentity>& file,
                                const std::optional<FileIdentity>& document) const {
  if (!file) return {};  // nothing there yet
  if (file == document) return {Refusal::Code::kIsTheDocument};
  if (std::find(documents_.begin(), documents_.end(), *file) !=
      documents_.end()) {
    return {Refusal::Code::kIsADocument};
  }
  for (const Copy& copy : copies_) {
    if (copy.file == *file) return {Refusal::Code::kIsAnEarlierCopy, copy.document};
  }
  return {};
}

void BatchGuard::AddCopy(const std::filesystem::path& target,
                       const std::filesystem::path& document) {
  if (const auto identity = IdentityOf(target)) {
    copies_.push_back({*identity, document});
  }
}

}  // namespace repair
