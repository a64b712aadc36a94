#include "repair/files/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <random>

#include "repair/files/file_identity.h"
#include "repair/files/portable_files.h"
#include "repair/files/temporary_files.h"

namespace repair {

namespace {

constexpr std::string_view kTemporarySuffix = ".unfinished-XXXXXX";

// What is at `target` now: nothing (nullopt), a regular file, or a link
// (whose own mode says nothing); or an error for a target that must never
// be replaced.
Status Existing(const std::filesystem::path& target,
                std::optional<struct stat>* existing) {
  struct stat judged;
  Status status = LookAtTarget(target, existing, &judged);
  if (!status.ok() || !*existing) return status;
  // A link is replaced as a link unless it leads to something that is not
  // a file.
  if (!S_ISREG(judged.st_mode) && !S_ISLNK(judged.st_mode)) {
    existing->reset();
    return NotARegularFile(judged.st_mode);
  }
  return Status();
}

}  // namespace

Status LookAtTarget(const std::filesystem::path& target,
                    std::optional<struct stat>* existing, struct stat* judged) {
  existing->reset();
  struct stat info;
  if (::lstat(target.c_str(), &info) != 0) {
    return errno == ENOENT ? Status() : Status::FromErrno(errno);
  }
  *existing = info;
  *judged = info;
  if (S_ISLNK(info.st_mode)) ::stat(target.c_str(), judged);
  return Status();
}

Status AlreadyExists() {
  return Status::Error(Status::Code::kAlreadyExists, "File exists");
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path()
                                : std::filesystem::path(".");
}

Status ExchangeNamesWith(const std::filesystem::path& copy,
                         const std::filesystem::path& target,
                         const struct stat* looked_at, bool* exchanged) {
  *exchanged = false;
  if (ExchangeNames(copy.c_str(), target.c_str()) != 0) {
    return errno == ENOTSUP ? Status() : Status::FromErrno(errno);
  }
  *exchanged = true;
  if (looked_at == nullptr) return Status();
  // Its time of change moved with the exchange; the rest of its stamp is
  // what a save in between would have changed.
  struct stat displaced;
  if (::lstat(copy.c_str(), &displaced) == 0 &&
      FileIdentity::Of(displaced) == FileIdentity::Of(*looked_at) &&
      displaced.st_size == looked_at->st_size &&
      FileStamp::Of(displaced).modified.tv_sec == FileStamp::Of(*looked_at).modified.tv_sec &&
      FileStamp::Of(displaced).modified.tv_nsec == FileStamp::Of(*looked_at).modified.tv_nsec) {
    return Status();
  }
  if (ExchangeNames(copy.c_str(), target.c_str()) != 0) {
    return Status::FromErrno(Status::Code::kMovedAside, errno, copy.string());
  }
  *exchanged = false;
  return Status::Error(Status::Code::kChanged, "saved anew as its copy took its place");
}

void GiveOwner(int folder_fd, const char* name, uid_t uid, gid_t gid) {
  const bool itself = *name == '\0';
  struct stat info;
  if ((itself ? ::fstat(folder_fd, &info)
              : ::fstatat(folder_fd, name, &info, AT_SYMLINK_NOFOLLOW)) != 0 ||
      (info.st_uid == uid && info.st_gid == gid)) {
    return;
  }
  if ((itself ? ::fchown(folder_fd, uid, gid)
              : ::fchownat(folder_fd, name, uid, gid, AT_SYMLINK_NOFOLLOW)) != 0) {
    // Not ours to give (only root may give a file away): the entry stays
    // the process's.
  }
}

std::string AtomicFile::TemporaryName(std::string_view target_name,
                                      size_t max_name_size) {
  // Long names are shortened, never past a UTF-8 sequence's first byte, so
  // that a name the file system took for the target fits it too.
  const size_t room = max_name_size > kTemporarySuffix.size() + 2
                          ? max_name_size - kTemporarySuffix.size() - 1
                          : 1;
  std::string_view name = target_name;
  if (name.size() > room) {
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
      --cut;
    }
    name = name.substr(0, cut);
  }
  std::string temporary;
  temporary.reserve(1 + name.size() + kTemporarySuffix.size());
  temporary.append(".").append(name).append(kTemporarySuffix);
  return temporary;
}

std::string AtomicFile::TemporaryPath(const std::filesystem::path& target) {
  const std::filesystem::path folder = FolderOf(target);
  const long max_name = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return (folder / TemporaryName(target.filename().string(),
                                 max_name > 0 ? static_cast<size_t>(max_name) : 255))
      .string();
}

int AtomicFile::MakeTemporary(int folder_fd, std::string_view target_name,
                              Kind kind, mode_t mode, std::string* name) {
  const long max_name = ::fpathconf(folder_fd, _PC_NAME_MAX);
  *name = TemporaryName(target_name, max_name > 0 ? static_cast<size_t>(max_name) : 255);
  // The name only has to be free: O_EXCL and mkdirat refuse a taken one,
  // which is then tried again.
  static std::mt19937_64 generator{std::random_device{}()};
  constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const size_t first_x = name->find_last_not_of('X') + 1;
  for (int tries = 0; tries < 100; ++tries) {
    uint64_t bits = generator();
    for (size_t i = first_x; i < name->size(); ++i, bits /= kLetters.size()) {
      (*name)[i] = kLetters[bits % kLetters.size()];
    }
    const int made =
        kind == Kind::kFolder
            ? ::mkdirat(folder_fd, name->c_str(), mode)
            : ::openat(folder_fd, name->c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (made >= 0 || errno != EEXIST) return made;
  }
  return -1;
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) {
    SignalsHeld held;
    ::unlinkat(folder_fd_, temporary_.filename().c_str(), 0);
    UnregisterTemporaryFile(registration_);
  }
  if (folder_fd_ >= 0) ::close(folder_fd_);
  folder_fd_ = -1;
  if (replaced_fd_ >= 0) ::close(replaced_fd_);
  replaced_fd_ = -1;
  replaced_.reset();
  registration_ = -1;
  temporary_.clear();
}

Status AtomicFile::Create(const std::filesystem::path& target,
                          bool replace_existing, mode_t permissions) {
  Discard();
  target_ = target;
  replace_existing_ = replace_existing;
  write_status_ = Status();

  std::optional<struct stat> existing;
  if (Status status = Existing(target, &existing); !status.ok()) return status;
  if (existing && !replace_existing) return AlreadyExists();

  if (existing && S_ISREG(existing->st_mode)) {
    replaced_ = existing;
    // Opened now for its extended attributes, which the copy is given once
    // written; one that cannot be read keeps them to itself.
    replaced_fd_ = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }

  // Made, and removed if it is not finished, by the descriptor of its
  // folder: should the folder be moved away, or its name come to lead to
  // another, while the copy is written, what was written is still found.
  const std::filesystem::path folder = FolderOf(target);
  folder_fd_ = OpenFolderForEntries(folder.c_str());
  if (folder_fd_ < 0) {
    const int error = errno;
    Discard();
    return Status::FromErrno(error);
  }
  // A new file is made with the document's mode, the system taking the
  // umask away (no umask is read: a process's umask can only be read by
  // setting it, which other threads would see); a file that replaces
  // another stays private until it is given that one's mode.
  const mode_t mode = replaced_ ? S_IRUSR | S_IWUSR : permissions & 0777;
  SignalsHeld held;
  std::string name;
  fd_ = MakeTemporary(folder_fd_, target.filename().string(), Kind::kFile, mode, &name);
  if (fd_ < 0) {
    const int error = errno;
    Discard();
    return Status::FromErrno(error);
  }
  temporary_ = folder / name;
  registration_ = RegisterTemporaryFile(temporary_.c_str());
  return Status();
}

Status AtomicFile::KeepWhatItReplaces() {
  if (!replaced_) return Status();
  GiveOwner(fd_, "", replaced_->st_uid, replaced_->st_gid);
  if (replaced_fd_ >= 0) CopyExtendedAttributes(replaced_fd_, fd_);
  if (::fchmod(fd_, replaced_->st_mode & 07777) != 0) return Status::FromErrno(errno);
  return Status();
}

Status AtomicFile::Commit(const std::function<Status()>& unchanged) {
  if (fd_ < 0) return Status::FromErrno(EBADF);
  Status status = write_status_;
  if (status.ok()) status = KeepWhatItReplaces();
  // On the disk before it takes the target's name: a power cut must not
  // leave an empty or partial file where a saved copy was reported.
  if (status.ok() && SyncFile(fd_) != 0) status = Status::FromErrno(errno);
  if (::close(fd_) != 0 && status.ok()) status = Status::FromErrno(errno);
  fd_ = -1;
  if (!status.ok()) {
    Discard();
    return status;
  }
  {
    SignalsHeld held;
    // The target may have changed while the copy was written.
    std::optional<struct stat> existing;
    status = Existing(target_, &existing);
    // What the copy was made of may have been saved anew while the copy
    // was written and synced: asked last, so that only the rename itself
    // comes after the answer.
    if (status.ok() && unchanged) status = unchanged();
    // Its own document is exchanged with it where the system can, so that
    // a save in the instant since the look is seen, and given its name
    // back; what it displaced, at the temporary name, goes with Discard.
    bool exchanged = false;
    if (status.ok() && unchanged && existing) {
      status = ExchangeNamesWith(temporary_, target_, &*existing, &exchanged);
    }
    if (status.code() == Status::Code::kMovedAside) {
      // Another program's save is at the temporary name: it stays.
      UnregisterTemporaryFile(registration_);
      registration_ = -1;
      temporary_.clear();
    }
    if (status.ok() && !exchanged) {
      const int rc = replace_existing_
                         ? ::rename(temporary_.c_str(), target_.c_str())
                         : RenameNoReplace(temporary_.c_str(), target_.c_str());
      if (rc != 0) status = errno == EEXIST ? AlreadyExists() : Status::FromErrno(errno);
      if (status.ok()) {
        UnregisterTemporaryFile(registration_);
        registration_ = -1;
        temporary_.clear();  // it is the target now
      }
    }
  }
  Discard();
  if (status.ok() && SyncFolder(FolderOf(target_).c_str()) != 0) {
    // In place, whatever the disk keeps of its name: a copy that was made,
    // with a warning, not one that was not.
    status = Status::FromErrno(Status::Code::kNotSynced, errno);
  }
  return status;
}

}  // namespace repair
