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

#ifndef QUILLMEND_REPAIR_FILES_ATOMIC_FOLDER_H_
#define QUILLMEND_REPAIR_FILES_ATOMIC_FOLDER_H_

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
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

  // Entries, by their path inside the tree ("glyphs/a.glyph"), each after
  // its folder. Each keeps `mode` exactly, as the package's own file did.
  Status MakeFolder(const std::string& path, mode_t mode);
  Status MakeLink(const std::string& path, const std::string& link);
  /// A new file open for writing, in *fd; FinishFile closes it.
  Status CreateFile(const std::string& path, mode_t mode, int* fd);
  Status FinishFile(int fd, mode_t mode);

  /// Syncs the tree and moves it into place. When the tree is in place
  /// but the sync of its folder failed: kNotSynced (its detail the system's
  /// error); else when what it replaced could not be removed whole:
  /// kLeftBehind (its detail the path). Where names cannot be exchanged and
  /// the package it replaces, moved aside, cannot be given its name back:
  /// kMovedAside (its detail where that package is now).
  Status Commit();

 private:
  void Discard();
  Status ApplyFolderModes();
  Status ExistingPackage(std::optional<struct stat>* existing) const;
  /// Gives the entry `path` of the folder open as `fd` (or, for an empty
  /// path, `fd` itself) to the owner of the package it replaces.
  void GiveToOwner(int fd, const std::string& path) const;

  const PackageRule is_package_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;  // the temporary folder
  int parent_fd_ = -1;  // the folder it was made in, by which it is removed
  mode_t mode_ = 0700;
  mode_t umask_ = 0;
  bool replace_existing_ = false;
  std::optional<std::pair<uid_t, gid_t>> owner_;  // of the package it replaces
  std::vector<std::pair<std::string, mode_t>> folders_;
  TemporaryFolderContents contents_;
  int registration_ = -1;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_ATOMIC_FOLDER_H_
