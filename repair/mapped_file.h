// A document's bytes, read through a read-only memory map: large documents
// cost no copy and no fresh memory, and the document is never opened for
// writing.

#ifndef QUILLMEND_REPAIR_MAPPED_FILE_H_
#define QUILLMEND_REPAIR_MAPPED_FILE_H_

#include <filesystem>
#include <string_view>

#include "repair/status.h"

namespace repair {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  /// Maps the regular file at `path`. Folders and other non-regular files
  /// are refused with kNotAFile.
  Status Open(const std::filesystem::path& path);

  std::string_view bytes() const { return {data_, size_}; }

 private:
  void Close();

  const char* data_ = nullptr;
  size_t size_ = 0;
  void* mapping_ = nullptr;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_MAPPED_FILE_H_
