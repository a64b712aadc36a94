// A document's bytes. A regular file is read through a read-only memory map:
// large documents cost no copy and no fresh memory, and the document is
// never opened for writing. What has no size up front (standard input, files
// that the system makes up as they are read, whose size reads 0) is read to
// its end instead.
//
// A document that another program changes while it is read gives no crash
// and no copy: CheckUnchanged says so once the bytes have been used.

#ifndef QUILLMEND_REPAIR_FILES_INPUT_FILE_H_
#define QUILLMEND_REPAIR_FILES_INPUT_FILE_H_

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "repair/files/file_identity.h"
#include "repair/files/status.h"
#include "repair/files/truncation_guard.h"

namespace repair {

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  /// Opens the file at `path`. Anything but a regular file (or a link to
  /// one) is refused with kNotAFile, its detail naming what it is ("a
  /// folder", "a pipe", ...); a missing file gives kNotFound.
  Status Open(const std::filesystem::path& path);

  /// Reads standard input to its end, whatever it is.
  Status ReadStandardInput();

  std::string_view bytes() const { return {data_, size_}; }

  /// The file read, when it is one that a copy could be written over.
  const std::optional<FileIdentity>& identity() const { return identity_; }
  /// Its permission bits, for a new copy (0666 for standard input).
  mode_t permissions() const { return permissions_; }

  /// kChanged if the file was cut short or written to since it was opened,
  /// its modification time put back or not (FileStamp), so that the bytes
  /// are not what it holds; ok otherwise.
  Status CheckUnchanged() const;
  /// As CheckUnchanged, and the name it was opened by still leads to it
  /// (not to a new version saved under that name, as editors save): asked
  /// by a copy that is to take the file's own place. Standard input has no
  /// name, and gives CheckUnchanged's answer.
  Status CheckStillThere() const;

 private:
  Status ReadToEnd(int fd);
  void Close();

  int fd_ = -1;
  const char* data_ = "";
  size_t size_ = 0;
  const char* mapping_ = nullptr;
  std::unique_ptr<TruncationGuard> guard_;
  std::string read_;  // the bytes, when they were read rather than mapped
  std::optional<FileIdentity> identity_;
  mode_t permissions_ = 0666;
  std::filesystem::path path_;  // as opened; empty for standard input
  struct stat opened_ = {};
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_INPUT_FILE_H_
