#include "repair/files/descriptor_sink.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace repair {

void DescriptorSink::Write(std::string_view bytes) {
  while (write_status_.ok() && !bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      write_status_ = Status::FromErrno(errno);
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void DescriptorSink::WriteGathered(const std::string_view* pieces, size_t count) {
  // At most this many pieces per call; the system allows at least 1024.
  constexpr size_t kMaxPiecesPerCall = 1024;
  iovec vectors[kMaxPiecesPerCall];
  while (write_status_.ok() && count > 0) {
    const size_t batch = std::min(count, kMaxPiecesPerCall);
    for (size_t i = 0; i < batch; ++i) {
      vectors[i].iov_base = const_cast<char*>(pieces[i].data());
      vectors[i].iov_len = pieces[i].size();
    }
    ssize_t written = ::writev(fd_, vectors, static_cast<int>(batch));
    if (written < 0) {
      if (errno == EINTR) continue;
      write_status_ = Status::FromErrno(errno);
      return;
    }
    // Whole pieces written go; a piece written in part is finished alone.
    size_t done = 0;
    while (done < batch &&
           static_cast<size_t>(written) >= pieces[done].size()) {
      written -= static_cast<ssize_t>(pieces[done].size());
      ++done;
    }
    if (done < batch) {
      Write(pieces[done].substr(static_cast<size_t>(written)));
      ++done;
    }
    pieces += done;
    count -= done;
  }
}

}  // namespace repair
