// Writing a new file so that it appears whole or not at all: the bytes go to
// a temporary file beside the target, which is renamed into place only when
// everything was written. A failure (disk full, no permission) leaves neither
// a partial target nor the temporary file behind.

#ifndef QUILLMEND_REPAIR_ATOMIC_FILE_H_
#define QUILLMEND_REPAIR_ATOMIC_FILE_H_

#include <filesystem>
#include <string_view>

#include "repair/byte_sink.h"
#include "repair/status.h"

namespace repair {

class AtomicFile : public ByteSink {
 public:
  AtomicFile() = default;
  ~AtomicFile() override;  // discards an uncommitted file
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// Starts writing the file that will become `target`. Unless
  /// `replace_existing`, an existing target is never replaced, even one that
  /// appears while writing.
  Status Create(const std::filesystem::path& target, bool replace_existing);

  /// Appends bytes; the first failure is kept and reported by Commit.
  void Write(std::string_view bytes) override;
  void WriteGathered(const std::string_view* pieces, size_t count) override;
  bool CanTakeBack() const override { return true; }
  void TakeBack(size_t size) override;

  /// Finishes the file and moves it into place.
  Status Commit();

 private:
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  bool replace_existing_ = false;
  int fd_ = -1;
  Status write_status_;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_ATOMIC_FILE_H_
