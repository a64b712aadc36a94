#include "repair/portable_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

// The system-specific forms, unless the portable ones are asked for.
#if !defined(QUILLMEND_PORTABLE_FILES)
#if defined(__linux__) && defined(RENAME_NOREPLACE)
#define QUILLMEND_HAVE_RENAMEAT2 1
#endif
#if defined(__APPLE__) && defined(RENAME_EXCL)
#define QUILLMEND_HAVE_RENAMEX_NP 1
#endif
#if defined(__APPLE__) && defined(F_FULLFSYNC)
#define QUILLMEND_HAVE_FULLFSYNC 1
#endif
#if defined(MAP_POPULATE)
#define QUILLMEND_HAVE_MAP_POPULATE 1
#endif
#endif

namespace repair {

namespace {

// Whether a failed call means that the file system lacks the operation,
// rather than that it failed.
bool Unsupported(int error) {
  return error == EINVAL || error == ENOSYS || error == ENOTSUP ||
         error == EOPNOTSUPP || error == EPERM || error == EMLINK;
}

// Reserves `to` with an exclusive create, then renames `from` over it.
int RenameOverPlaceholder(const char* from, const char* to) {
  const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0600);
  if (fd < 0) return -1;
  ::close(fd);
  if (::rename(from, to) != 0) {
    const int error = errno;
    ::unlink(to);
    errno = error;
    return -1;
  }
  return 0;
}

}  // namespace

int RenameNoReplace(const char* from, const char* to) {
#if defined(QUILLMEND_HAVE_RENAMEAT2)
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (!Unsupported(errno)) return -1;
#elif defined(QUILLMEND_HAVE_RENAMEX_NP)
  if (::renamex_np(from, to, RENAME_EXCL) == 0) return 0;
  if (!Unsupported(errno)) return -1;
#endif
  // A hard link fails on an existing target just as atomically.
  if (::link(from, to) == 0) {
    ::unlink(from);
    return 0;
  }
  if (!Unsupported(errno)) return -1;
  return RenameOverPlaceholder(from, to);
}

int SyncFile(int fd) {
#if defined(QUILLMEND_HAVE_FULLFSYNC)
  // fsync on macOS leaves the data in the drive's cache; F_FULLFSYNC is what
  // its own editors use. Not every file system has it.
  if (::fcntl(fd, F_FULLFSYNC) == 0) return 0;
#endif
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return -1;
  }
  return 0;
}

int SyncFolder(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  int status = ::fsync(fd);
  // Some file systems cannot sync a folder; their renames are as durable
  // as they can be made.
  if (status != 0 && (errno == EINVAL || errno == ENOTSUP ||
                      errno == EOPNOTSUPP || errno == EBADF || errno == EROFS)) {
    status = 0;
  }
  const int error = errno;
  ::close(fd);
  errno = error;
  return status;
}

const char* MapForReading(int fd, size_t size) {
  int flags = MAP_PRIVATE;
#if defined(QUILLMEND_HAVE_MAP_POPULATE)
  // Read in whole now, in large requests, rather than page by page on use.
  flags |= MAP_POPULATE;
#endif
  void* mapping = ::mmap(nullptr, size, PROT_READ, flags, fd, 0);
  if (mapping == MAP_FAILED) return nullptr;
#if !defined(QUILLMEND_HAVE_MAP_POPULATE)
  ::madvise(mapping, size, MADV_WILLNEED);
#endif
  ::madvise(mapping, size, MADV_SEQUENTIAL);
  return static_cast<const char*>(mapping);
}

}  // namespace repair
