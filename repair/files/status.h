// The outcome of a file operation: ok, or a code and an English detail such
// as the system's error text. Front ends turn codes into their own wording.

#ifndef QUILLMEND_REPAIR_STATUS_H_
#define QUILLMEND_REPAIR_STATUS_H_

#include <string>
#include <utility>

namespace repair {

class Status {
 public:
  enum class Code {
    kOk,
    kNotFound,        // no such file
    kNotAFile,        // a folder or a special file; detail says which
    kIOError,         // opening, reading or writing failed
    kChanged,         // the document changed while it was read
    kAlreadyExists,   // the target exists and may not be replaced
    kIsTheDocument,   // the target is the document itself
    kIsADocument,     // the target is another document of the same batch
    kIsAnEarlierCopy,  // the target is a copy that this batch wrote; detail
                       // names the document it is the copy of
    kInsideADocument,  // the target is inside a package of the batch
    kInsideAPackage,   // the target is inside another package
    kHoldsADocument,   // the target is a folder that holds a document of
                       // the batch
    kNotAPackage,      // a package's copy would replace something else;
                       // detail says what
    kNotUtf8,          // the document is not UTF-8 text; detail names what
                       // it is ("UTF-16")
    kLeftBehind,       // the copy is in place, but what it replaced could
                       // not be removed whole; detail is where it is
    kTooDeep,          // a path inside a package is longer than a copy can
                       // make; detail is the longest it may be, in bytes
  };

  Status() = default;
  static Status Error(Code code, std::string detail) {
    return Status(code, std::move(detail));
  }
  /// A Status for the system error `error_number` (errno).
  static Status FromErrno(int error_number);

  bool ok() const { return code_ == Code::kOk; }
  Code code() const { return code_; }
  const std::string& detail() const { return detail_; }
  /// The system's error number for a Status made by FromErrno; 0 otherwise.
  int system_error() const { return system_error_; }

 private:
  Status(Code code, std::string detail)
      : code_(code), detail_(std::move(detail)) {}

  Code code_ = Code::kOk;
  std::string detail_;
  int system_error_ = 0;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_STATUS_H_
