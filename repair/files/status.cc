#include "repair/files/status.h"

#include <cerrno>
#include <cstring>

namespace repair {

Status Status::FromErrno(int error_number) {
  Code code = Code::kIOError;
  if (error_number == ENOENT) code = Code::kNotFound;
  if (error_number == EISDIR) code = Code::kIsAFolder;
  Status status = Error(code, std::strerror(error_number));
  status.system_error_ = error_number;
  return status;
}

}  // namespace repair
