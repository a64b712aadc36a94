#include "repair/files/input_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "repair/files/descriptor_io.h"
#include "repair/files/portable_files.h"

namespace repair {

namespace {

Status Changed() {
  return Status::Error(Status::Code::kChanged,
                       "the document changed while it was read");
}

}  // namespace

InputFile::~InputFile() { Close(); }

void InputFile::Close() {
  guard_.reset();
  if (mapping_ != nullptr) {
    ::munmap(const_cast<char*>(mapping_), size_);
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  mapping_ = nullptr;
  data_ = "";
  size_ = 0;
  read_.clear();
  identity_.reset();
  permissions_ = 0666;
  path_.clear();
}

Status InputFile::Open(const std::filesystem::path& path) {
  Close();
  // The kind first: opening a socket or a pipe says nothing useful, or
  // waits for a writer.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return Status::FromErrno(errno);
  if (!S_ISREG(info.st_mode)) {
    return NotARegularFile(info.st_mode);
  }
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return Status::FromErrno(errno);
  if (::fstat(fd_, &opened_) != 0) return Status::FromErrno(errno);
  if (!S_ISREG(opened_.st_mode)) {  // replaced in between
    return NotARegularFile(opened_.st_mode);
  }
  identity_ = FileIdentity::Of(opened_);
  permissions_ = opened_.st_mode & 0777;
  path_ = path;
  // Files of the system's own making (/proc) read as empty until read.
  if (opened_.st_size == 0) return ReadToEnd(fd_);
  size_ = static_cast<size_t>(opened_.st_size);
  mapping_ = MapForReading(fd_, size_);
  if (mapping_ == nullptr) {
    const int error = errno;
    size_ = 0;
    return Status::FromErrno(error);
  }
  data_ = mapping_;
  guard_ = std::make_unique<TruncationGuard>(mapping_, size_);
  return Status();
}

Status InputFile::ReadStandardInput() {
  Close();
  struct stat info;
  if (::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode)) {
    identity_ = FileIdentity::Of(info);
  }
  return ReadToEnd(STDIN_FILENO);
}

Status InputFile::ReadToEnd(int fd) {
  constexpr size_t kChunk = size_t{1} << 16;
  for (;;) {
    const size_t used = read_.size();
    if (read_.capacity() - used < kChunk) read_.reserve(2 * (used + kChunk));
    read_.resize(read_.capacity());
    // Standard input may have been left non-blocking by whoever shares it.
    const ssize_t got = ReadSome(fd, read_.data() + used, read_.size() - used);
    if (got < 0) {
      const int error = errno;
      read_.resize(used);
      return Status::FromErrno(error);
    }
    read_.resize(used + static_cast<size_t>(got));
    if (got == 0) break;
  }
  data_ = read_.data();
  size_ = read_.size();
  return Status();
}

Status InputFile::CheckUnchanged() const {
  if (guard_ != nullptr && guard_->tripped()) return Changed();
  if (mapping_ == nullptr) return Status();  // what was read is what it held
  struct stat now;
  if (::fstat(fd_, &now) != 0) return Status::FromErrno(errno);
  if (FileStamp::Of(now) != FileStamp::Of(opened_)) {
    return Changed();
  }
  return Status();
}

}  // namespace repair

namespace repair {

Status InputFile::CheckStillThere() const {
  if (Status status = CheckUnchanged(); !status.ok() || path_.empty()) return status;
  // Renamed over, or removed: the name leads elsewhere now.
  struct stat named;
  if (::stat(path_.c_str(), &named) != 0 || FileStamp::Of(named) != FileStamp::Of(opened_)) {
    return Changed();
  }
  return Status();
}

}  // namespace repair
