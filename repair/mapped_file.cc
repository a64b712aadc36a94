/*
 * Opens a file read-only, refuses folders and non-regular files, and maps it privately so bytes()
 * views it without a copy. Close releases the mapping before each Open and on destruction. An
 * empty file is not mapped, and bytes() is then an empty view.
 */
#include "repair/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace repair {

MappedFile::~MappedFile() { Close(); }

void MappedFile::Close() {
  if (mapping_ != nullptr) munmap(mapping_, size_);
  mapping_ = nullptr;
  data_ = nullptr;
  size_ = 0;
}

Status MappedFile::Open(const std::filesystem::path& path) {
  Close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Status::FromErrno(errno);
  struct stat info;
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return Status::FromErrno(error);
  }
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    return Status::FromErrno(EISDIR);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Status::Error(Status::Code::kNotAFile, "Not a regular file");
  }
  // mmap refuses a length of zero, so an empty file gets a non-null empty view instead of a
  // mapping.
  if (info.st_size == 0) {  // nothing to map
    ::close(fd);
    data_ = "";
    return Status();
  }
  size_ = static_cast<size_t>(info.st_size);
  mapping_ = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (mapping_ == MAP_FAILED) {
    mapping_ = nullptr;
    size_ = 0;
    return Status::FromErrno(error);
  }
  madvise(mapping_, size_, MADV_SEQUENTIAL);
  data_ = static_cast<const char*>(mapping_);
  return Status();
}

}  // namespace repair
