#include "repair/files/portable_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "repair/files/descriptor_io.h"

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
#if defined(O_PATH)
#define QUILLMEND_HAVE_O_PATH 1
#endif
#if defined(__linux__)
#define QUILLMEND_HAVE_SYNCFS 1
#define QUILLMEND_HAVE_COPY_FILE_RANGE 1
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

// The system's own no-replace rename: true when it settled the matter
// (*result is rename's), false where it has none.
bool SystemRenameNoReplace(const char* from, const char* to, int* result) {
#if defined(QUILLMEND_HAVE_RENAMEAT2)
  *result = ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#elif defined(QUILLMEND_HAVE_RENAMEX_NP)
  *result = ::renamex_np(from, to, RENAME_EXCL);
#else
  static_cast<void>(from);
  static_cast<void>(to);
  return false;
#endif
  return *result == 0 || !Unsupported(errno);
}

}  // namespace

int RenameNoReplace(const char* from, const char* to) {
  if (int result; SystemRenameNoReplace(from, to, &result)) return result;
  // A hard link fails on an existing target just as atomically.
  if (::link(from, to) == 0) {
    ::unlink(from);
    return 0;
  }
  if (!Unsupported(errno)) return -1;
  return RenameOverPlaceholder(from, to);
}

int RenameFolderNoReplace(const char* from, const char* to) {
  if (int result; SystemRenameNoReplace(from, to, &result)) return result;
  // A folder may be renamed over an empty one: mkdir reserves the name as
  // exclusively as a no-replace rename would.
  if (::mkdir(to, 0700) != 0) return -1;
  if (::rename(from, to) != 0) {
    const int error = errno;
    ::rmdir(to);  // only while it is still empty, as we made it
    errno = error;
    return -1;
  }
  return 0;
}

int ExchangeNames(const char* a, const char* b) {
#if defined(QUILLMEND_HAVE_RENAMEAT2)
  if (::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE) == 0) return 0;
  if (!Unsupported(errno)) return -1;
#elif defined(QUILLMEND_HAVE_RENAMEX_NP)
  if (::renamex_np(a, b, RENAME_SWAP) == 0) return 0;
  if (!Unsupported(errno)) return -1;
#else
  static_cast<void>(a);
  static_cast<void>(b);
#endif
  errno = ENOTSUP;
  return -1;
}

int OpenFolderForEntries(const char* folder) {
#if defined(QUILLMEND_HAVE_O_PATH)
  constexpr int kOnlyForEntries = O_PATH;
#elif defined(O_SEARCH)
  constexpr int kOnlyForEntries = O_SEARCH;
#else
  constexpr int kOnlyForEntries = O_RDONLY;
#endif
  return ::open(folder, kOnlyForEntries | O_DIRECTORY | O_CLOEXEC);
}

int SyncTreeMember(int fd) {
#if defined(QUILLMEND_HAVE_SYNCFS)
  static_cast<void>(fd);
  return 0;
#else
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return -1;
  }
  return 0;
#endif
}

int SyncTree(int fd) {
#if defined(QUILLMEND_HAVE_SYNCFS)
  return ::syncfs(fd);
#elif defined(QUILLMEND_HAVE_FULLFSYNC)
  // Each member was fsynced into the drive's cache; one F_FULLFSYNC
  // flushes that cache for all of them.
  if (::fcntl(fd, F_FULLFSYNC) == 0) return 0;
  return ::fsync(fd);
#else
  static_cast<void>(fd);
  return 0;
#endif
}

long long CopyFileBytes(int from, int to, long long size) {
  long long copied = 0;
#if defined(QUILLMEND_HAVE_COPY_FILE_RANGE)
  while (copied < size) {
    const ssize_t got = ::copy_file_range(
        from, nullptr, to, nullptr, static_cast<size_t>(size - copied), 0);
    if (got > 0) {
      copied += got;
      continue;
    }
    if (got == 0) return copied;
    if (errno == EINTR) continue;
    // Across file systems on older kernels, or where the file system has
    // none: read and write instead, from where it stopped.
    if (copied == 0 && (errno == EXDEV || Unsupported(errno))) break;
    return -1;
  }
  if (copied == size) return copied;
#endif
  char buffer[1 << 16];
  while (copied < size) {
    const ssize_t got = ReadSome(
        from, buffer, static_cast<size_t>(std::min<long long>(sizeof buffer, size - copied)));
    if (got == 0) return copied;
    if (got < 0 || WriteAll(to, {buffer, static_cast<size_t>(got)}) != 0) return -1;
    copied += got;
  }
  return copied;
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
