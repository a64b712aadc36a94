#include "repair/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace repair {

namespace {

// Moves `from` to `to` unless `to` exists, in one step where the file system
// allows it.
int RenameNoReplace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // File systems without RENAME_NOREPLACE: a hard link fails on an existing
  // target just as atomically.
  if (link(from, to) != 0) return -1;
  unlink(from);
  return 0;
}

}  // namespace

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

Status AtomicFile::Create(const std::filesystem::path& target,
                          bool replace_existing) {
  Discard();
  target_ = target;
  replace_existing_ = replace_existing;
  write_status_ = Status();
  // Hidden, and in the target's own folder so that the rename stays on one
  // file system.
  std::string name = (target.parent_path() /
                      ("." + target.filename().string() + ".XXXXXX"))
                         .string();
  fd_ = mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) return Status::FromErrno(errno);
  temporary_ = name;
  // mkostemp makes the file private; a saved document gets the usual mode.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
  return Status();
}

void AtomicFile::Write(std::string_view bytes) {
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

void AtomicFile::TakeBack(size_t size) {
  if (!write_status_.ok()) return;
  const off_t end = static_cast<off_t>(size);
  if (::ftruncate(fd_, end) != 0 || ::lseek(fd_, end, SEEK_SET) != end) {
    write_status_ = Status::FromErrno(errno);
  }
}

void AtomicFile::WriteGathered(const std::string_view* pieces, size_t count) {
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

Status AtomicFile::Commit() {
  if (fd_ < 0) return Status::FromErrno(EBADF);
  Status status = write_status_;
  if (::close(fd_) != 0 && status.ok()) status = Status::FromErrno(errno);
  fd_ = -1;
  if (status.ok()) {
    const int rc = replace_existing_
                       ? rename(temporary_.c_str(), target_.c_str())
                       : RenameNoReplace(temporary_.c_str(), target_.c_str());
    if (rc != 0) {
      status = errno == EEXIST
                   ? Status::Error(Status::Code::kAlreadyExists, "File exists")
                   : Status::FromErrno(errno);
    } else {
      temporary_.clear();  // it is the target now
    }
  }
  Discard();
  return status;
}

}  // namespace repair
