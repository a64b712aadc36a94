/*
 * Maps system error numbers to Status codes: ENOENT to kNotFound, EISDIR to kIsAFolder, any other
 * to kIOError, keeping the number and, without a detail, the system's text.
 */
#include "repair/files/status.h"

#include <cerrno>
#include <cstring>

namespace repair {

Status Status::FromErrno(int error_number) {
  Code code = Code::kIOError;
  if (error_number == ENOENT) code = Code::kNotFound;
  if (error_number == EISDIR) code = Code::kIsAFolder;
  return FromErrno(code, error_number);
}

Status Status::FromErrno(Code code, int error_number, std::string detail) {
  Status status = Error(code, detail.empty() ? std::strerror(error_number)
                                             : std::move(detail));
  // Error leaves this 0, so this is the only place that gives system_error() a number.
  status.system_error_ = error_number;
  return status;
}

}  // namespace repair
