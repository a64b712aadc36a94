// Writing a new file so that it appears whole or not at all, and is on the
// disk before it is said to be: the bytes go to a hidden temporary file
// beside the target, which is synced and then renamed into place only when
// everything was written. A failure (disk full, no permission) or a signal
// that ends the process (temporary_files.h) leaves neither a partial target
// nor the temporary file behind.
//
// Only a regular file is ever replaced, and only when asked: a link named
// as the target is replaced as a link, never written through; a folder, a
// device, a pipe or a socket is refused. A replaced file keeps what an
// editor's save keeps: all its mode bits (setuid, setgid and sticky too),
// its extended attributes and, where the process may set them, its owner
// and group. They are given once the last byte is written, as a write
// clears setuid, setgid and file capabilities, and a chown the first two.
//
// A copy that replaces its own document (commit hooks' --in-place) must not
// replace a save another program made meanwhile: Commit asks its caller
// whether the document is still what was read, after the sync and
// immediately before the rename, with nothing else in between; where the
// system can exchange two names, the copy is exchanged with the document
// instead, and what that displaced must be what was looked at, or the
// names are exchanged back.

#ifndef QUILLMEND_REPAIR_FILES_ATOMIC_FILE_H_
#define QUILLMEND_REPAIR_FILES_ATOMIC_FILE_H_

#include <sys/types.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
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
  /// `permissions` less the umask (the system applies it as it makes the
  /// file); a replaced one, once written, what it replaces (above).
  Status Create(const std::filesystem::path& target, bool replace_existing,
                mode_t permissions = 0666);

  // Write and WriteGathered append bytes; the first failure is kept and
  // reported by Commit.

  /// Finishes the file, syncs it and moves it into place. `unchanged`, if
  /// given, says whether what the copy was made of is still as it was read:
  /// it is asked after the sync, with the signals held, immediately before
  /// the rename, and what it returns when not ok (kChanged) is returned,
  /// nothing replaced. kNotSynced (its detail the system's error) when the
  /// file is in place but the sync of its folder failed, so that the rename
  /// may not be on the disk.
  Status Commit(const std::function<Status()>& unchanged = {});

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
  /// mkdtemp do by path. It is made with `mode`, less the umask, as the
  /// system makes it: a file open for writing (its descriptor returned), or
  /// a folder (0 returned). Its name in *name; -1 and errno on failure.
  static int MakeTemporary(int folder_fd, std::string_view target_name,
                           Kind kind, mode_t mode, std::string* name);

 private:
  void Discard();
  Status KeepWhatItReplaces();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  // The folder the temporary file was made in, by which it is removed.
  int folder_fd_ = -1;
  int registration_ = -1;  // of the temporary file, for removal on signals
  bool replace_existing_ = false;
  // The regular file it replaces, as it was looked at, and open (or -1) to
  // read its extended attributes.
  std::optional<struct stat> replaced_;
  int replaced_fd_ = -1;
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

/// Exchanges the names `copy` and `target` in one step where the system can
/// (*exchanged then true: the copy is at `target`, what was there at
/// `copy`); elsewhere does nothing (*exchanged false, ok). With
/// `looked_at`, the lstat of `target` taken an instant before, what the
/// exchange displaced must be that very entry, unchanged (its identity,
/// size and modification time): if it is not (another program saved it
/// anew in between), the names are exchanged back and kChanged returned,
/// *exchanged false; should that fail, kMovedAside, its detail `copy`,
/// where that save is now.
Status ExchangeNamesWith(const std::filesystem::path& copy,
                         const std::filesystem::path& target,
                         const struct stat* looked_at, bool* exchanged);

/// Gives the entry `name` of the folder open as `folder_fd` (a link
/// itself, never what it leads to), or `folder_fd` itself for an empty
/// name, the owner and group `uid` and `gid` where it has others and the
/// process may give them; a chown clears setuid and setgid, so the mode
/// comes after.
void GiveOwner(int folder_fd, const char* name, uid_t uid, gid_t gid);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_ATOMIC_FILE_H_
