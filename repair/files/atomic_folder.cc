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
  for (int* fd : {&parent_fd_, &replaced_fd_, &replaced_folder_fd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  replaced_folder_.clear();
  owner_.reset();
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
  // A link is replaced as a link: nothing of what it leads to is kept.
  const bool replaces_package = existing && S_ISDIR(existing->st_mode);

  // Made, and removed if it is not finished, by the descriptor of its
  // folder, as a file's copy is.
  const std::filesystem::path folder = FolderOf(target);
  parent_fd_ = OpenFolderForEntries(folder.c_str());
  if (parent_fd_ < 0) return Status::FromErrno(errno);
  std::string name;
  {
    SignalsHeld held;
    // A new package is made with the document's mode, and the owner's
    // to fill it, less the umask, as the system makes it: what the system
    // left of the document's mode is the package's (no umask is read, as
    // reading it means setting it, which other threads would see).
    const mode_t made = replaces_package ? kWhileWriting : (permissions & 0777) | kWhileWriting;
    if (AtomicFile::MakeTemporary(parent_fd_, target.filename().string(),
                                  AtomicFile::Kind::kFolder, made, &name) != 0) {
      const int error = errno;
      Discard();
      return Status::FromErrno(error);
    }
    temporary_ = folder / name;
    registration_ = RegisterTemporaryFolder(temporary_.c_str(), &contents_);
  }
  fd_ = ::openat(parent_fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat info;
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
    const int error = errno;
    Discard();
    return Status::FromErrno(error);
  }
  if (replaces_package) {
    // The package it replaces keeps its mode, owner and extended
    // attributes; its entries are looked up by path for theirs.
    mode_ = existing->st_mode & 07777;
    owner_ = {existing->st_uid, existing->st_gid};
    GiveOwner(fd_, "", existing->st_uid, existing->st_gid);
    replaced_fd_ = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (replaced_fd_ >= 0) CopyExtendedAttributes(replaced_fd_, fd_);
  } else {
    mode_ = info.st_mode & permissions & 0777;
  }
  // Private, and ours to fill, until it is finished.
  if (::fchmod(fd_, kWhileWriting) != 0) {
    const int error = errno;
    Discard();
    return Status::FromErrno(error);
  }
  return Status();
}

void AtomicFolder::GiveOwnerOfReplaced(const std::string& path) {
  if (!owner_) return;
  auto [uid, gid] = *owner_;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (replaced_fd_ >= 0 && !folder.empty() && folder != replaced_folder_) {
    // The folder of the entry in the replaced package, reached a folder at
    // a time without following a link: a link there must not lend the
    // owner of a file outside it. Entries come folder by folder, so the
    // last one opened is kept.
    if (replaced_folder_fd_ >= 0) ::close(replaced_folder_fd_);
    replaced_folder_ = folder;
    replaced_folder_fd_ = ::dup(replaced_fd_);
    for (size_t from = 0; replaced_folder_fd_ >= 0 && from <= folder.size();) {
      size_t to = folder.find('/', from);
      if (to == std::string::npos) to = folder.size();
      const int inner = ::openat(replaced_folder_fd_, folder.substr(from, to - from).c_str(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      ::close(replaced_folder_fd_);
      replaced_folder_fd_ = inner;
      from = to + 1;
    }
  }
  const int replaced_folder = folder.empty() ? replaced_fd_ : replaced_folder_fd_;
  struct stat replaced;
  if (replaced_folder >= 0 &&
      ::fstatat(replaced_folder, name.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0) {
    uid = replaced.st_uid;
    gid = replaced.st_gid;
  }
  GiveOwner(fd_, path.c_str(), uid, gid);
}

Status AtomicFolder::MakeFolder(const std::string& path, const Original& original) {
  contents_.Add(path, true);
  // Writable until the tree is finished, whatever its mode will be.
  if (::mkdirat(fd_, path.c_str(), kWhileWriting) != 0) return Status::FromErrno(errno);
  GiveOwnerOfReplaced(path);
  if (original.fd >= 0) {
    const int made = ::openat(fd_, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (made < 0) return Status::FromErrno(errno);
    CopyExtendedAttributes(original.fd, made);
    // An access list among them gave it the original's mode: ours to fill
    // again (it is given its mode last, ApplyFolderModes).
    const int changed = ::fchmod(made, kWhileWriting);
    const int error = errno;
    ::close(made);
    if (changed != 0) return Status::FromErrno(error);
  }
  folders_.emplace_back(path, original.mode & 07777);
  return Status();
}

Status AtomicFolder::MakeLink(const std::string& path, const std::string& link,
                              const Original& original) {
  contents_.Add(path, false);
  if (::symlinkat(link.c_str(), fd_, path.c_str()) != 0) return Status::FromErrno(errno);
  GiveOwnerOfReplaced(path);
  if (original.times != nullptr &&
      ::utimensat(fd_, path.c_str(), original.times, AT_SYMLINK_NOFOLLOW) != 0) {
    return Status::FromErrno(errno);
  }
  return Status();
}

Status AtomicFolder::CreateFile(const std::string& path, int* fd) {
  contents_.Add(path, false);
  *fd = ::openat(fd_, path.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (*fd < 0) return Status::FromErrno(errno);
  return Status();
}

Status AtomicFolder::FinishFile(const std::string& path, int fd, const Original& original) {
  // Once its last byte is written: a write clears setuid, setgid and file
  // capabilities, a chown the first two, so the mode comes last, and the
  // times after every write.
  GiveOwnerOfReplaced(path);
  if (original.fd >= 0) CopyExtendedAttributes(original.fd, fd);
  Status status;
  if (::fchmod(fd, original.mode & 07777) != 0) status = Status::FromErrno(errno);
  if (status.ok() && original.times != nullptr && ::futimens(fd, original.times) != 0) {
    status = Status::FromErrno(errno);
  }
  if (status.ok() && SyncTreeMember(fd) != 0) status = Status::FromErrno(errno);
  if (::close(fd) != 0 && status.ok()) status = Status::FromErrno(errno);
  return status;
}

Status AtomicFolder::ApplyFolderModes() {
  // The deepest first: a folder made read-only takes no more changes.
  for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) {
    if (::fchmodat(fd_, folder->first.c_str(), folder->second, 0) != 0) {
      return Status::FromErrno(errno);
    }
  }
  if (::fchmod(fd_, mode_) != 0) return Status::FromErrno(errno);
  return Status();
}

Status AtomicFolder::Commit(const std::function<Status()>& unchanged) {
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
  // Asked last, as a file's copy asks it: only the rename or the exchange
  // comes after the answer.
  if (status.ok() && unchanged) status = unchanged();
  if (status.ok() && !existing) {
    if (RenameFolderNoReplace(temporary_.c_str(), target_.c_str()) != 0) {
      status = errno == EEXIST ? AlreadyExists() : Status::FromErrno(errno);
    }
  } else if (status.ok()) {
    // A package that replaces what it was made of must displace that
    // very package: one saved in its place in the instant since the look
    // gets its name back.
    bool exchanged = false;
    status = ExchangeNamesWith(temporary_, target_, unchanged ? &*existing : nullptr,
                               &exchanged);
    if (exchanged) {
      old = temporary_;
    } else if (status.code() == Status::Code::kMovedAside) {
      // That save is at the temporary name now, and stays there.
      UnregisterTemporaryFile(registration_);
      registration_ = -1;
      temporary_.clear();
      contents_.Clear();
    } else if (!status.ok()) {
      // the exchange failed, or a save was given its name back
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
