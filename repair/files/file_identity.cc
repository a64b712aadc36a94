/*
 * Builds stamps from stat results, picking Apple's or the POSIX field names for the nanosecond
 * times, and turns a mode that is not a regular file's into a status whose detail names its kind.
 */
#include "repair/files/file_identity.h"

namespace repair {

FileStamp FileStamp::Of(const struct stat& info) {
#if defined(__APPLE__)
  return {FileIdentity::Of(info), info.st_size, info.st_mtimespec, info.st_ctimespec};
#else
  return {FileIdentity::Of(info), info.st_size, info.st_mtim, info.st_ctim};
#endif
}

struct timespec AccessTimeOf(const struct stat& info) {
#if defined(__APPLE__)
  return info.st_atimespec;
#else
  return info.st_atim;
#endif
}

std::string_view KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

Status NotARegularFile(mode_t mode) {
  // A folder gets its own code; every other kind shares kNotAFile, and only the kind text tells
  // them apart.
  return Status::Error(
      S_ISDIR(mode) ? Status::Code::kIsAFolder : Status::Code::kNotAFile,
      std::string(KindOfFile(mode)));
}

}  // namespace repair
