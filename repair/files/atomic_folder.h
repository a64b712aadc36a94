// Writing a new folder tree (a package's copy) so that it appears whole or
// not at all, as AtomicFile does for one file: the tree is built in a
// hidden temporary folder beside the target, synced, and renamed into place
// in one step. An existing package is replaced in one step too: the two are
// exchanged, and the old one, now at the temporary name, is removed. A
// failure or a signal that ends the process leaves neither a partial target
// nor the temporary folder behind.
//
// Only a package is ever replaced, and only when asked: a folder whose name
// the owner's rule accepts as a package's, or a link (replaced as a link)
// unless it leads to something that is not a folder. A plain folder, a file,
// a device, a pipe or a socket is refused either way.
//
// What the tree keeps: each entry the mode (all twelve bits), the extended
// attributes and, for a file whose bytes are copied unchanged, and a link,
// the times of the entry it is a copy of (the caller's `Original`); and,
// where it replaces a package, the owner and group of the entry of the same
// path in that package (or of that package itself, for an entry it lacks),
// where the process may give them. The top folder keeps the mode, owner and
// extended attributes of the package it replaces. Replacing a package in
// place so leaves every entry as it was, but for the bytes repaired.

#ifndef QUILLMEND_REPAIR_FILES_ATOMIC_FOLDER_H_
#define QUILLMEND_REPAIR_FILES_ATOMIC_FOLDER_H_

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "repair/files/status.h"
#include "repair/files/temporary_files.h"

namespace repair {

class AtomicFolder {
 public:
  /// Whether a folder of this name is a package, which may be replaced.
  using PackageRule = bool (*)(std::string_view folder_name);

  explicit AtomicFolder(PackageRule is_package) : is_package_(is_package) {}
  ~AtomicFolder();  // discards an uncommitted tree
  AtomicFolder(const AtomicFolder&) = delete;
  AtomicFolder& operator=(const AtomicFolder&) = delete;

  /// Starts the tree that will become `target`. Unless `replace_existing`,
  /// an existing target is never replaced (kAlreadyExists); what is not a
  /// package is refused either way (kNotAFile for a plain folder,
  /// kNotAPackage for the rest). A new tree's top folder gets `permissions`
  /// less the umask.
  Status Create(const std::filesystem::path& target, bool replace_existing,
                mode_t permissions);

  /// What an entry of the tree keeps of the entry it is a copy of.
  struct Original {
    mode_t mode = 0;  // all twelve bits
    int fd = -1;      // it, open, for its extended attributes; -1: none
    /// Its access and modification times, for a copy of the same bytes;
    /// null for one written now.
    const struct timespec* times = nullptr;
  };

  // Entries, by their path inside the tree ("glyphs/a.glyph"), each after
  // its folder.
  Status MakeFolder(const std::string& path, const Original& original);
  /// A link keeps the times of `original`, if given (its mode means nothing).
  Status MakeLink(const std::string& path, const std::string& link,
                  const Original& original);
  /// A new file open for writing, in *fd, private until FinishFile gives it
  /// what it keeps of `original` and closes it.
  Status CreateFile(const std::string& path, int* fd);
  Status FinishFile(const std::string& path, int fd, const Original& original);

  /// Syncs the tree and moves it into place. When the tree is in place
  /// but the sync of its folder failed: kNotSynced (its detail the system's
  /// error); else when what it replaced could not be removed whole:
  /// kLeftBehind (its detail the path). Where names cannot be exchanged and
  /// the package it replaces, moved aside, cannot be given its name back:
  /// kMovedAside (its detail where that package is now). `unchanged` is
  /// asked as AtomicFile::Commit asks it: after the sync, with the signals
  /// held, immediately before the tree takes the target's name.
  Status Commit(const std::function<Status()>& unchanged = {});

 private:
  void Discard();
  Status ApplyFolderModes();
  Status ExistingPackage(std::optional<struct stat>* existing) const;
  /// Gives the entry `path` of the tree (the link itself, for a link) the
  /// owner and group of what it replaces, if anything.
  void GiveOwnerOfReplaced(const std::string& path);

  const PackageRule is_package_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;  // the temporary folder
  int parent_fd_ = -1;  // the folder it was made in, by which it is removed
  mode_t mode_ = 0700;
  bool replace_existing_ = false;
  // The package it replaces, if any: its owner, and it open (or -1) to look
  // up the entries of the same paths; the folder of the last entry looked
  // up, open, reached from it without following a link.
  std::optional<std::pair<uid_t, gid_t>> owner_;
  int replaced_fd_ = -1;
  std::string replaced_folder_;
  int replaced_folder_fd_ = -1;
  std::vector<std::pair<std::string, mode_t>> folders_;
  TemporaryFolderContents contents_;
  int registration_ = -1;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_ATOMIC_FOLDER_H_
