// What the file layer needs to know of a file beyond its bytes: which file it
// is, however it is reached (through links, by another name), and, for a
// file that is not a regular one, what it is, to say so.

#ifndef QUILLMEND_REPAIR_FILE_IDENTITY_H_
#define QUILLMEND_REPAIR_FILE_IDENTITY_H_

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <string_view>

namespace repair {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;

  static FileIdentity Of(const struct stat& info) {
    return {info.st_dev, info.st_ino};
  }
  bool operator==(const FileIdentity&) const = default;
};

/// When a file's bytes were last changed, to the nanosecond where the system
/// keeps it.
struct timespec LastChange(const struct stat& info);

/// Whether a file's size and last change (to the nanosecond where the system
/// keeps it) are the same in two looks at it: if not, it was written to in
/// between.
bool SameSizeAndChange(const struct stat& a, const struct stat& b);

/// "a folder", "a named pipe", "a device", "a socket", or "not a regular
/// file" for anything else that is not a regular file or a link.
std::string_view KindOfFile(mode_t mode);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILE_IDENTITY_H_
