#include "repair/files/portable_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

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

// Extended attributes are what the system has, not a best form among
// others: the portable build keeps them too, and a system without them
// keeps none.
#if defined(__linux__)
#include <sys/xattr.h>
#define QUILLMEND_HAVE_XATTR 1
#elif defined(__APPLE__)
#if __has_include(<sys/xattr.h>)
#include <sys/xattr.h>
#else
// The macOS headers of the cross-check's tool chain lack this one; the
// calls are libSystem's, as the SDK declares them.
extern "C" {
ssize_t flistxattr(int fd, char* names, size_t size, int options);
ssize_t fgetxattr(int fd, const char* name, void* value, size_t size, uint32_t position,
                  int options);
int fsetxattr(int fd, const char* name, const void* value, size_t size, uint32_t position,
              int options);
}
#endif
#define QUILLMEND_HAVE_XATTR 1
#elif defined(__FreeBSD__) || defined(__NetBSD__)
#include <sys/extattr.h>
#define QUILLMEND_HAVE_EXTATTR 1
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

namespace {

// Reads into *bytes what `get(data, size)` gives, a call that answers with
// the size it needs when given none: true when it gave it whole.
template <typename Get>
bool ReadSized(Get get, std::string* bytes) {
  for (int tries = 0; tries < 4; ++tries) {
    const ssize_t needed = get(nullptr, 0);
    if (needed < 0) return false;
    bytes->resize(static_cast<size_t>(needed));
    if (needed == 0) return true;
    const ssize_t got = get(bytes->data(), bytes->size());
    if (got >= 0) {
      bytes->resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // grew in between: asked again
  }
  return false;
}

}  // namespace

void CopyExtendedAttributes(int from, int to) {
  std::string names;
  std::string value;
#if defined(QUILLMEND_HAVE_XATTR)
#if defined(__APPLE__)
  const auto list = [from](char* data, size_t size) { return ::flistxattr(from, data, size, 0); };
  const auto get = [from](const char* name, char* data, size_t size) {
    return ::fgetxattr(from, name, data, size, 0, 0);
  };
  const auto set = [to](const char* name, const std::string& data) {
    return ::fsetxattr(to, name, data.data(), data.size(), 0, 0);
  };
#else
  const auto list = [from](char* data, size_t size) { return ::flistxattr(from, data, size); };
  const auto get = [from](const char* name, char* data, size_t size) {
    return ::fgetxattr(from, name, data, size);
  };
  const auto set = [to](const char* name, const std::string& data) {
    return ::fsetxattr(to, name, data.data(), data.size(), 0);
  };
#endif
  if (!ReadSized(list, &names)) return;
  // Names, each ended by a zero byte.
  for (size_t at = 0; at < names.size();) {
    const char* name = names.c_str() + at;
    at += std::string_view(name).size() + 1;
    const auto get_value = [&](char* data, size_t size) { return get(name, data, size); };
    if (ReadSized(get_value, &value)) static_cast<void>(set(name, value));
  }
#elif defined(QUILLMEND_HAVE_EXTATTR)
  for (const int space : {EXTATTR_NAMESPACE_USER, EXTATTR_NAMESPACE_SYSTEM}) {
    const auto list = [from, space](char* data, size_t size) {
      return ::extattr_list_fd(from, space, data, size);
    };
    if (!ReadSized(list, &names)) continue;
    // Names, each after a byte that gives its length.
    for (size_t at = 0; at < names.size();) {
      const size_t length = static_cast<unsigned char>(names[at]);
      const std::string name = names.substr(at + 1, length);
      at += 1 + length;
      const auto get_value = [&](char* data, size_t size) {
        return ::extattr_get_fd(from, space, name.c_str(), data, size);
      };
      if (ReadSized(get_value, &value)) {
        static_cast<void>(
            ::extattr_set_fd(to, space, name.c_str(), value.data(), value.size()));
      }
    }
  }
#else
  static_cast<void>(from);
  static_cast<void>(to);
  static_cast<void>(names);
  static_cast<void>(value);
#endif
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
