#include "repair/files/descriptor_io.h"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace repair {

namespace {

// Whether a call that failed should be made again: after a signal, or, on a
// non-blocking descriptor, once it is ready for `events`.
bool TryAgain(int fd, short events) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd waiting = {fd, events, 0};
  while (::poll(&waiting, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (TryAgain(fd, POLLOUT)) continue;
      return -1;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

int WriteAllGathered(int fd, const std::string_view* pieces, size_t count) {
  // At most this many pieces per call; the system allows at least 1024.
  constexpr size_t kMaxPiecesPerCall = 1024;
  iovec vectors[kMaxPiecesPerCall];
  while (count > 0) {
    const size_t batch = std::min(count, kMaxPiecesPerCall);
    for (size_t i = 0; i < batch; ++i) {
      vectors[i].iov_base = const_cast<char*>(pieces[i].data());
      vectors[i].iov_len = pieces[i].size();
    }
    ssize_t written = ::writev(fd, vectors, static_cast<int>(batch));
    if (written < 0) {
      if (TryAgain(fd, POLLOUT)) continue;
      return -1;
    }
    // Whole pieces written go; a piece written in part is finished alone.
    size_t done = 0;
    while (done < batch && static_cast<size_t>(written) >= pieces[done].size()) {
      written -= static_cast<ssize_t>(pieces[done].size());
      ++done;
    }
    if (done < batch) {
      if (WriteAll(fd, pieces[done].substr(static_cast<size_t>(written))) != 0) {
        return -1;
      }
      ++done;
    }
    pieces += done;
    count -= done;
  }
  return 0;
}

ssize_t ReadSome(int fd, char* buffer, size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0 || !TryAgain(fd, POLLIN)) return got;
  }
}

}  // namespace repair
