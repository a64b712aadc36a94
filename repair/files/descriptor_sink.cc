/*
 * Passes a sink's bytes to its descriptor through the whole-write helpers; the first failure's
 * errno is kept as write_status_, and every later write is skipped.
 */
#include "repair/files/descriptor_sink.h"

#include <cerrno>

#include "repair/files/descriptor_io.h"

namespace repair {

void DescriptorSink::Write(std::string_view bytes) {
  if (write_status_.ok() && WriteAll(fd_, bytes) != 0) {
    write_status_ = Status::FromErrno(errno);
  }
}

void DescriptorSink::WriteGathered(const std::string_view* pieces, size_t count) {
  if (write_status_.ok() && WriteAllGathered(fd_, pieces, count) != 0) {
    write_status_ = Status::FromErrno(errno);
  }
}

}  // namespace repair
