// What the file layer needs to know of a file beyond its bytes: which file it
// is, however it is reached (through links, by another name), and, for a
// file that is not a regular one, what it is, to say so.

#ifndef QUILLMEND_REPAIR_FILES_FILE_IDENTITY_H_
#define QUILLMEND_REPAIR_FILES_FILE_IDENTITY_H_

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <string_view>

#include "repair/files/status.h"

namespace repair {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;

  static FileIdentity Of(const struct stat& info) {
    return {info.st_dev, info.st_ino};
  }
  bool operator==(const FileIdentity&) const = default;
};

/// Which file it is, its size, and when its bytes and its entry last
/// changed, to the nanosecond where the system keeps it: two looks at a
/// file that give different stamps saw it written to, or replaced, in
/// between. The entry's time (ctime) is the one a writer cannot put back:
/// a document rewritten in place keeps its size and may be given its old
/// modification time again (touch -r, utime), but every write and every
/// such setting of times moves its change time on.
struct FileStamp {
  FileIdentity identity;
  off_t size = 0;
  struct timespec modified {};
  struct timespec changed {};

  static FileStamp Of(const struct stat& info);
  bool operator==(const FileStamp& other) const {
    const auto same = [](const timespec& a, const timespec& b) {
      return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return identity == other.identity && size == other.size &&
           same(modified, other.modified) && same(changed, other.changed);
  }
};

/// When the file was last read, to the nanosecond where the system keeps
/// it: with its modification time, what a copy of the same bytes keeps.
struct timespec AccessTimeOf(const struct stat& info);

/// "a folder", "a pipe", "a device", "a socket", or "not a regular
/// file" for anything else that is not a regular file or a link.
std::string_view KindOfFile(mode_t mode);

/// The status for a file of this mode where a regular file was wanted:
/// kIsAFolder, or kNotAFile with KindOfFile as its detail.
Status NotARegularFile(mode_t mode);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_FILE_IDENTITY_H_
