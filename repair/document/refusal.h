// Why the document layer will not do what was asked: a place for a copy
// that would write over a document, or into one, or that does not fit the
// copy; a package it cannot copy. These are decisions about documents and
// batches, not failures of the system: the files layer's Status says those.

#ifndef QUILLMEND_REPAIR_DOCUMENT_REFUSAL_H_
#define QUILLMEND_REPAIR_DOCUMENT_REFUSAL_H_

#include <filesystem>
#include <utility>

namespace repair {

struct Refusal {
  enum class Code {
    kNone,
    kIsTheDocument,    // the copy would replace the document itself
    kIsADocument,      // ... another document of the batch
    kIsAnEarlierCopy,  // ... a copy this batch wrote (of `document`)
    kInsideADocument,  // the copy would go inside a package of the batch
    kInsideAPackage,   // ... inside another package
    kHoldsADocument,   // ... replace a folder that holds a document of the batch
    kNotAPackage,      // a package's copy would replace what is no package
    kWrongKind,        // the place's name is not one for the copy's kind:
                       // a package's copy named *.glyphs, or the reverse
    kIsAStream,        // a package's copy cannot go to a stream
    kTooDeep,          // a path inside the package is longer than a copy can
                       // make (kLongestPathInPackage)
  };

  Refusal() = default;
  Refusal(Code refused, std::filesystem::path of = {})  // NOLINT: a code is a refusal
      : code(refused), document(std::move(of)) {}

  Code code = Code::kNone;
  /// For kIsAnEarlierCopy, the document whose copy it is.
  std::filesystem::path document;

  explicit operator bool() const { return code != Code::kNone; }
  bool operator==(Code other) const { return code == other; }
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_REFUSAL_H_
