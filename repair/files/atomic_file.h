// Writing a new file so that it appears whole or not at all, and is on the
// disk before it is said to be: the bytes go to a hidden temporary file
// beside the target, which is synced and then renamed into place only when
// everything was written. A failure (disk full, no permission) or a signal
// that ends the process (temporary_files.h) leaves neither a partial target
// nor the temporary file behind.
//
// Only a regular file is ever replaced, and only when asked: a link named
// as the target is replaced as a link, never written through; a folder, a
// device, a pipe or a socket is refused. A replaced file keeps its mode and,
// where the process may set it, its owner, as an editor's save does.

#ifndef QUILLMEND_REPAIR_FILES_ATOMIC_FILE_H_
#define QUILLMEND_REPAIR_FILES_ATOMIC_FILE_H_

#include <sys/types.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "repair/files/descriptor_sink.h"
#include "repair/files/status.h"

namespace repair {

class AtomicFile : public DescriptorSink {
 public:
  AtomicFile() = default;
  ~AtomicFile() override;  // discards an uncommitted file
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// Starts writing the file that will become `target`. Unless
  /// `replace_existing`, an existing target is never replaced (kAlreadyExists),
  /// even one that appears while writing; a target that is not a regular
  /// file or a link is refused either way (kNotAFile). A new file gets
  /// `permissions` less the umask.
  Status Create(const std::filesystem::path& target, bool replace_existing,
                mode_t permissions = 0666);

  // Write and WriteGathered append bytes; the first failure is kept and
  // reported by Commit.

  /// Finishes the file, syncs it and moves it into place. kNotSynced (its
  /// detail the system's error) when it is in place but the sync of its
  /// folder failed, so that the rename may not be on the disk.
  Status Commit();

  /// The name of the temporary file while one is written: hidden, in the
  /// target's folder, saying whose unfinished copy it is.
  static std::string TemporaryName(std::string_view target_name,
                                   size_t max_name_size);
  /// The path of a temporary for `target` (a mkstemp/mkdtemp template):
  /// TemporaryName in the target's own folder, so that the rename stays on
  /// one file system, shortened to what that folder's file system takes.
  static std::string TemporaryPath(const std::filesystem::path& target);

  enum class Kind { kFile, kFolder };
  /// Makes the temporary for the target `target_name` in the folder open as
  /// `folder_fd` (OpenFolderForEntries): TemporaryName, shortened to what
  /// that folder takes, with its X's made a free name, as mkstemp and
  /// mkdtemp do by path. A file is private and open for writing (its
  /// descriptor returned); a folder is private (0 returned). Its name in
  /// *name; -1 and errno on failure.
  static int MakeTemporary(int folder_fd, std::string_view target_name,
                           Kind kind, std::string* name);

 private:
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  // The folder the temporary file was made in, by which it is removed.
  int folder_fd_ = -1;
  int registration_ = -1;  // of the temporary file, for removal on signals
  bool replace_existing_ = false;
};

/// What is at `target` now, for a writer that may replace it: nothing
/// (`existing` empty), or its lstat in `existing`, and in `judged` what
/// decides whether it may be replaced: the entry itself or, for a link,
/// what it leads to (the link itself when it leads nowhere).
Status LookAtTarget(const std::filesystem::path& target,
                    std::optional<struct stat>* existing, struct stat* judged);

/// The status for a target that exists and may not be replaced.
Status AlreadyExists();

/// The folder that holds `path`: "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& path);

/// The process's umask, which new files are made with.
mode_t CurrentUmask();

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_ATOMIC_FILE_H_
