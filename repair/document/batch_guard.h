// One batch of documents (those of one command line, or of one drop) never writes
// over anything it was given or has written: `quillmend-cli -f *.glyphs` in
// a folder that holds "Fixed - A.glyphs" must not replace that document by
// A's copy, and two documents of one name sent to one folder must not have
// the second copy replace the first. Files are told apart by identity, so
// that links and other names of a file count as the file. A package is a
// document as a whole: nothing is written inside one (inside any package,
// not only those of the batch), and no folder that holds a document is
// replaced.

#ifndef QUILLMEND_REPAIR_DOCUMENT_BATCH_GUARD_H_
#define QUILLMEND_REPAIR_DOCUMENT_BATCH_GUARD_H_

#include <filesystem>
#include <optional>
#include <vector>

#include "repair/document/refusal.h"
#include "repair/files/file_identity.h"

namespace repair {

class BatchGuard {
 public:
  /// Records a document of the batch; before any copy is written, the front
  /// end records them all. A document that does not exist is skipped.
  void AddDocument(const std::filesystem::path& document);
  void AddDocument(const FileIdentity& document);
  /// Records the document on standard input, if it is a file.
  void AddStandardInput();

  /// Whether a copy of `document` may go to `target`: no refusal, or
  /// kIsTheDocument, kIsADocument, kIsAnEarlierCopy, kInsideADocument,
  /// kHoldsADocument, kInsideAPackage.
  Refusal CheckTarget(const std::filesystem::path& target,
                      const std::optional<FileIdentity>& document) const;
  /// The same for a target known by identity (an open stream); nullopt for
  /// one that is no file, such as a terminal or a pipe.
  Refusal CheckTarget(const std::optional<FileIdentity>& target,
                      const std::optional<FileIdentity>& document) const;

  /// Records a copy that was written, as the copy of `document`.
  void AddCopy(const std::filesystem::path& target,
               const std::filesystem::path& document);

 private:
  struct Copy {
    FileIdentity file;
    std::filesystem::path document;
  };
  struct Place {
    std::filesystem::path path;  // absolute, through links
    bool is_folder;
  };
  std::vector<FileIdentity> documents_;
  std::vector<Place> places_;  // of the documents named by a path
  std::vector<Copy> copies_;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_BATCH_GUARD_H_
