/*
 * Reads a stat record across platforms, to tell whether a file was written between two looks and
 * to name what a file that is not regular is.
 */
#include "repair/file_identity.h"

namespace repair {

struct timespec LastChange(const struct stat& info) {
#if defined(__APPLE__)
  return info.st_mtimespec;
#else
  return info.st_mtim;
#endif
}

bool SameSizeAndChange(const struct stat& a, const struct stat& b) {
  const struct timespec a_changed = LastChange(a);
  const struct timespec b_changed = LastChange(b);
  // Nanoseconds count too: two saves within one second differ where the system keeps them.
  return a.st_size == b.st_size && a_changed.tv_sec == b_changed.tv_sec &&
         a_changed.tv_nsec == b_changed.tv_nsec;
}

std::string_view KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace repair
