// The outcome of a file operation: ok, or a code with its context (the
// system's error number and text, or what a file is). Front ends turn codes
// into their own wording; no front end compares a detail.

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
    kIsAFolder,       // a folder where a file was wanted
    kNotAFile,        // a special file; detail says which ("a pipe")
    kIOError,         // opening, reading or writing failed
    kChanged,         // the document changed while it was read
    kAlreadyExists,   // the target exists and may not be replaced
    kNotAPackage,     // a package's copy would replace something else;
                      // detail says what
    kLeftBehind,      // the copy is in place, but what it replaced could
                      // not be removed whole; detail is where it is
    kNotSynced,       // the copy is in place, but the system did not
                      // confirm that it is on the disk
    kMovedAside,      // the copy could not take the place of the package
                      // it was to replace, and that package could not be
                      // put back: detail is where it is now
  };

  Status() = default;
  static Status Error(Code code, std::string detail) {
    return Status(code, std::move(detail));
  }
  /// A Status for the system error `error_number` (errno).
  static Status FromErrno(int error_number);
  /// A Status of `code` that the system error `error_number` caused, with
  /// `detail` saying what it left, or the system's text where it is empty.
  static Status FromErrno(Code code, int error_number, std::string detail = {});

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
