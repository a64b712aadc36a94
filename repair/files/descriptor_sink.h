// A sink that writes to an open file descriptor as the bytes come: a file
// being written, or standard output.

#ifndef QUILLMEND_REPAIR_FILES_DESCRIPTOR_SINK_H_
#define QUILLMEND_REPAIR_FILES_DESCRIPTOR_SINK_H_

#include <string_view>

#include "repair/files/status.h"
#include "repair/pass/byte_sink.h"

namespace repair {

class DescriptorSink : public ByteSink {
 public:
  explicit DescriptorSink(int fd = -1) : fd_(fd) {}

  /// Appends bytes; after the first failure nothing more is written, and
  /// write_status() tells it.
  void Write(std::string_view bytes) override;
  void WriteGathered(const std::string_view* pieces, size_t count) override;

  const Status& write_status() const { return write_status_; }
  int fd() const { return fd_; }

 protected:
  int fd_;
  Status write_status_;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_DESCRIPTOR_SINK_H_
