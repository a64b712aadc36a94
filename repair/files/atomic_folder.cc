#include "repair/files/atomic_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "repair/files/atomic_file.h"
#include "repair/files/file_identity.h"
#include "repair/files/portable_files.h"

namespace repair {

namespace {

constexpr mode_t kWhileWriting = S_IRWXU;

std::string_view KindOf(mode_t mode) {
  return S_ISREG(mode) ? "a file" : KindOfFile(mode);
}

// A name for moving the replaced package aside where names cannot be
// exchanged: free, hidden, beside it.
std::string AsideName(const std::filesystem::path& target) {
  std::string name = AtomicFile::TemporaryPath(target);
  if (::mkdtemp(name.data()) == nullptr) return {};
  ::rmdir(name.c_str());
  return name;
}

// Removes the folder `name` in the folder open as `parent_fd` and all that
// it holds, following no link; a link named `name` is removed itself.
// 0 or -1 and errno, as the system calls it makes.
int RemoveTree(int parent_fd, const char* name) {
  int fd = ::openat(parent_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == EACCES && ::fchmodat(parent_fd, name, kWhileWriting, 0) == 0) {
    fd = ::openat(parent_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0 && (errno == ENOTDIR || errno == ELOOP)) {
    return ::unlinkat(parent_fd, name, 0);  // a link (a target replaced as one)
  }
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  // A folder that its owner made read-only can still be emptied by them.
  struct stat info;
  if (::fstat(fd, &info) == 0 && (info.st_mode & kWhileWriting) != kWhileWriting) {
    ::fchmod(fd, info.st_mode | kWhileWriting);
  }
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    ::close(fd);
    return -1;
  }
  int result = 0;
  std::vector<std::pair<std::string, bool>> entries;  // name, is a folder
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view entry_name = entry->d_name;
    if (entry_name == "." || entry_name == "..") continue;
    bool is_folder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat entry_info;
      is_folder = ::fstatat(fd, entry->d_name, &entry_info, AT_SYMLINK_NOFOLLOW) == 0 &&
                  S_ISDIR(entry_info.st_mode);
    }
    entries.emplace_back(entry_name, is_folder);
  }
  for (const auto& [entry_name, is_folder] : entries) {
    const int removed = is_folder ? RemoveTree(fd, entry_name.c_str())
                                  : ::unlinkat(fd, entry_name.c_str(), 0);
    if (removed != 0 && errno != ENOENT) result = -1;
  }
  ::closedir(folder);
  if (::unlinkat(parent_fd, name, AT_REMOVEDIR) != 0 && errno != ENOENT) result = -1;
  return result;
}

}  // namespace

AtomicFolder::~AtomicFolder() { Discard(); }

// What is at the target now: nothing, a package, or a link, replaced as a
// link unless it leads to something that is not a folder; or an error for
// anything else.
Status AtomicFolder::ExistingPackage(std::optional<struct stat>* existing) const {
  struct stat judged;
  Status status = LookAtTarget(target_, existing, &judged);
  if (!status.ok() || !*existing) return status;
  if (S_ISDIR(judged.st_mode) && !S_ISLNK((*existing)->st_mode) &&
      !is_package_(target_.filename().string())) {
    // Replacing a folder that is not a package could take a user's whole
    // folder of work with it.
    status = NotARegularFile(judged.st_mode);
  } else if (!S_ISDIR(judged.st_mode) && !S_ISLNK(judged.st_mode)) {
    status = Status::Error(Status::Code::kNotAPackage,
                           std::string(KindOf(judged.st_mode)));
  }
  if (!status.ok()) existing->reset();
  return status;
}

void AtomicFolder::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) {
    SignalsHeld held;
    RemoveTree(parent_fd_, temporary_.filename().c_str());
    UnregisterTemporaryFile(registration_);
  }
  if (parent_fd_ >= 0) ::close(parent_fd_);
  parent_fd_ = -1;
  registration_ = -1;
  temporary_.clear();
  folders_.clear();
  contents_.Clear();
}

Status AtomicFolder::Create(const std::filesystem::path& target,
                            bool replace_existing, mode_t permissions) {
  Discard();
  target_ = target;
  replace_existing_ = replace_existing;

  std::optional<struct stat> existing;
  if (Status status = ExistingPackage(&existing); !status.ok()) {
    return status;
  }
  if (existing && !replace_existing) return AlreadyExists();

  // Made, and removed if it is not finished, by the descriptor of its
  // folder, as a file's copy is.
  const std::filesystem::path folder = FolderOf(target);
  parent_fd_ = OpenFolderForEntries(folder.c_str());
  if (parent_fd_ < 0) return Status::FromErrno(errno);
  std::string name;
  {
    SignalsHeld held;
    if (AtomicFile::MakeTemporary(parent_fd_, target.filename().string(),
                                  AtomicFile::Kind::kFolder, &name) != 0) {
      const int error = errno;
      Discard();
      return Status::FromErrno(error);
    }
    temporary_ = folder / name;
    registration_ = RegisterTemporaryFolder(temporary_.c_str(), &contents_);
  }
  fd_ = ::openat(parent_fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    Discard();
    return Status::FromErrno(error);
  }
  umask_ = CurrentUmask();
  // A replaced package keeps its folder's mode; a new one gets the
  // document's, as a new file does.
  mode_ = existing && S_ISDIR(existing->st_mode) ? existing->st_mode & 0777
                                                 : permissions & 0777 & ~umask_;
  // And its owner, where the process may set it: the new tree is theirs,
  // every entry of it, as a replaced file is.
  if (existing && S_ISDIR(existing->st_mode) &&
      (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())) {
    owner_ = {existing->st_uid, existing->st_gid};
    GiveToOwner(fd_, "");
  }
  return Status();
}

void AtomicFolder::GiveToOwner(int fd, const std::string& path) const {
  if (!owner_) return;
  // Where the process may not, the entry stays its own, as a file does.
  const auto [uid, gid] = *owner_;
  if ((path.empty() ? ::fchown(fd, uid, gid)
                    : ::fchownat(fd, path.c_str(), uid, gid, AT_SYMLINK_NOFOLLOW)) != 0) {
    // Not ours to give: the entry stays the process's.
  }
}

Status AtomicFolder::MakeFolder(const std::string& path, mode_t mode) {
  contents_.Add(path, true);
  // Writable until the tree is finished, whatever its mode will be.
  if (::mkdirat(fd_, path.c_str(), kWhileWriting) != 0) return Status::FromErrno(errno);
  GiveToOwner(fd_, path);
  folders_.emplace_back(path, mode & 0777);
  return Status();
}

Status AtomicFolder::MakeLink(const std::string& path, const std::string& link) {
  contents_.Add(path, false);
  if (::symlinkat(link.c_str(), fd_, path.c_str()) != 0) return Status::FromErrno(errno);
  GiveToOwner(fd_, path);
  return Status();
}

Status AtomicFolder::CreateFile(const std::string& path, mode_t mode, int* fd) {
  contents_.Add(path, false);
  *fd = ::openat(fd_, path.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
  if (*fd < 0) return Status::FromErrno(errno);
  GiveToOwner(*fd, "");
  return Status();
}

Status AtomicFolder::FinishFile(int fd, mode_t mode) {
  Status status;
  // Created with its mode, less what the umask took away.
  if ((mode & 0777 & umask_) != 0 && ::fchmod(fd, mode & 0777) != 0) {
    status = Status::FromErrno(errno);
  }
  if (status.ok() && SyncTreeMember(fd) != 0) status = Status::FromErrno(errno);
  if (::close(fd) != 0 && status.ok()) status = Status::FromErrno(errno);
  return status;
}

Status AtomicFolder::ApplyFolderModes() {
  // The deepest first: a folder made read-only takes no more changes.
  for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) {
    if (folder->second == kWhileWriting) continue;
    if (::fchmodat(fd_, folder->first.c_str(), folder->second, 0) != 0) {
      return Status::FromErrno(errno);
    }
  }
  if (::fchmod(fd_, mode_) != 0) return Status::FromErrno(errno);
  return Status();
}

Status AtomicFolder::Commit() {
  if (fd_ < 0) return Status::FromErrno(EBADF);
  // On the disk before it takes the target's name, as for a file.
  Status status;
  for (const auto& folder : folders_) {
    const int fd = ::openat(fd_, folder.first.c_str(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || SyncTreeMember(fd) != 0) status = Status::FromErrno(errno);
    if (fd >= 0) ::close(fd);
    if (!status.ok()) break;
  }
  if (status.ok() && (SyncTreeMember(fd_) != 0 || SyncTree(fd_) != 0)) {
    status = Status::FromErrno(errno);
  }
  if (!status.ok()) {
    Discard();
    return status;
  }

  SignalsHeld held;  // from the folders' modes to the old package's removal
  std::optional<struct stat> existing;
  status = ApplyFolderModes();
  if (status.ok()) status = ExistingPackage(&existing);
  std::string old;  // where the replaced package went, to be removed
  if (status.ok() && existing && !replace_existing_) status = AlreadyExists();
  if (status.ok() && !existing) {
    if (RenameFolderNoReplace(temporary_.c_str(), target_.c_str()) != 0) {
      status = errno == EEXIST ? AlreadyExists() : Status::FromErrno(errno);
    }
  } else if (status.ok()) {
    if (ExchangeNames(temporary_.c_str(), target_.c_str()) == 0) {
      old = temporary_;
    } else if (errno != ENOTSUP) {
      status = Status::FromErrno(errno);
    } else {
      // No exchange here: the old package is moved aside first, so that
      // the name holds the old one or the new one, never a mix.
      old = AsideName(target_);
      if (old.empty() || ::rename(target_.c_str(), old.c_str()) != 0) {
        status = Status::FromErrno(errno);
      } else if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        // The old package gets its name back; where even that fails, the
        // user must be told where their package is now.
        const int error = errno;
        status = ::rename(old.c_str(), target_.c_str()) == 0
                     ? Status::FromErrno(error)
                     : Status::FromErrno(Status::Code::kMovedAside, error, old);
      }
    }
  }
  if (!status.ok()) {
    Discard();
    return status;
  }
  // The new tree is the target now; what is left at `old` is the package
  // it replaced.
  UnregisterTemporaryFile(registration_);
  registration_ = -1;
  temporary_.clear();
  Discard();
  if (SyncFolder(FolderOf(target_).c_str()) != 0) {
    // In place, whatever the disk keeps of its name, as for a file. Should
    // what it replaced not be removed whole either, this is the warning
    // given: the copy itself may not last.
    status = Status::FromErrno(Status::Code::kNotSynced, errno);
  }
  if (!old.empty() && RemoveTree(AT_FDCWD, old.c_str()) != 0 && status.ok()) {
    // The copy is in place; what could not be removed of the package it
    // replaced (a folder of another user's in it, say) is left where it is.
    status = Status::Error(Status::Code::kLeftBehind, old);
  }
  return status;
}

}  // namespace repair
