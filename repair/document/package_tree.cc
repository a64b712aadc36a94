#include "repair/document/package_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "repair/document/document_name.h"
#include "repair/document/document_text.h"
#include "repair/files/descriptor_sink.h"
#include "repair/files/file_identity.h"
#include "repair/files/portable_files.h"

namespace repair {

namespace {

constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int kOpenFile = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

PackageStatus Failed(Status status, const std::string& part) {
  PackageStatus failed;
  failed.status = std::move(status);
  failed.part = part;
  return failed;
}

PackageStatus FailedWithErrno(const std::string& part) {
  return Failed(Status::FromErrno(errno), part);
}

PackageStatus Changed(const std::string& part) {
  return Failed(Status::Error(Status::Code::kChanged,
                              "the package changed while it was read"),
                part);
}

// A file descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The bytes of the regular file open as `fd`, which stated `size`, read to
// its end: a read that gives less than it was asked for has met the end, so
// a file as long as it stated takes one call.
Status ReadAll(int fd, off_t size, std::string* bytes) {
  bytes->resize(static_cast<size_t>(size) + 1);  // room to see it grew
  size_t used = 0;
  for (;;) {
    if (used == bytes->size()) bytes->resize(2 * used);
    const size_t asked = bytes->size() - used;
    const ssize_t got = ::read(fd, bytes->data() + used, asked);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Status::FromErrno(errno);
    }
    used += static_cast<size_t>(got);
    if (static_cast<size_t>(got) < asked) break;
  }
  bytes->resize(used);
  return Status();
}

// Tells each run of one part to the front end's observer, with the part.
// Walks a package depth first, a folder before what it holds, each
// folder's names in byte order, following no link; the hooks see each
// entry.
class PackageWalk {
 public:
  explicit PackageWalk(const StopRequested& stop) : stop_(stop) {}
  virtual ~PackageWalk() = default;

  PackageStatus Walk(int package_fd) {
    std::string prefix;
    return WalkFolder(package_fd, &prefix);
  }

 protected:
  /// A folder, open as `fd`, before what it holds.
  virtual PackageStatus Folder(int fd, const std::string& path, const struct stat& info) = 0;
  virtual PackageStatus File(int folder_fd, const char* name,
                             const std::string& path) = 0;
  virtual PackageStatus Link(int folder_fd, const char* name,
                             const std::string& path) = 0;

 private:
  PackageStatus WalkFolder(int folder_fd, std::string* prefix) {
    std::vector<std::pair<std::string, unsigned char>> names;  // and d_type
    {
      // A failed dup must be told as itself (EMFILE), not as the EBADF that
      // fdopendir(-1) would give.
      const int duplicate = ::dup(folder_fd);
      if (duplicate < 0) return FailedWithErrno(*prefix);
      DIR* folder = ::fdopendir(duplicate);
      if (folder == nullptr) {
        const PackageStatus failed = FailedWithErrno(*prefix);
        ::close(duplicate);
        return failed;
      }
      // The duplicate shares its position with folder_fd: from the start.
      ::rewinddir(folder);
      errno = 0;
      while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name, entry->d_type);
      }
      const int error = errno;
      ::closedir(folder);
      if (error != 0) return Failed(Status::FromErrno(error), *prefix);
    }
    std::sort(names.begin(), names.end());

    const size_t prefix_size = prefix->size();
    for (const auto& [name, type] : names) {
      if (stop_ && stop_()) {
        PackageStatus stopped;
        stopped.cancelled = true;
        return stopped;
      }
      prefix->resize(prefix_size);
      prefix->append(name);
      const std::string& path = *prefix;
      // The copy makes each entry by its path inside the package, which the
      // system takes up to PATH_MAX: a deeper one is refused in the survey,
      // so that a check never promises a copy that cannot be made.
      if (path.size() > LongestPathInPackage()) {
        PackageStatus too_deep;
        too_deep.refusal = {Refusal::Code::kTooDeep};
        too_deep.part = path;
        return too_deep;
      }
      unsigned char kind = type;
      if (kind != DT_DIR && kind != DT_REG && kind != DT_LNK) {
        struct stat info;
        if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
          return FailedWithErrno(path);
        }
        if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
          return Failed(NotARegularFile(info.st_mode), path);
        }
        kind = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_LNK;
      }
      PackageStatus status;
      if (kind == DT_DIR) {
        const Descriptor inner(::openat(folder_fd, name.c_str(), kOpenFolder));
        struct stat info;
        if (inner.get() < 0 || ::fstat(inner.get(), &info) != 0) {
          return FailedWithErrno(path);
        }
        status = Folder(inner.get(), path, info);
        if (status.ok()) {
          prefix->push_back('/');
          status = WalkFolder(inner.get(), prefix);
        }
      } else if (kind == DT_REG) {
        status = File(folder_fd, name.c_str(), path);
      } else {
        status = Link(folder_fd, name.c_str(), path);
      }
      if (!status.ok()) return status;
    }
    prefix->resize(prefix_size);
    return {};
  }

  const StopRequested& stop_;
};

Status ReadLink(int folder_fd, const char* name, std::string* link) {
  link->resize(256);
  for (;;) {
    const ssize_t got = ::readlinkat(folder_fd, name, link->data(), link->size());
    if (got < 0) return Status::FromErrno(errno);
    if (static_cast<size_t>(got) < link->size()) {
      link->resize(static_cast<size_t>(got));
      return Status();
    }
    link->resize(2 * link->size());
  }
}

// What the copy of `entry`, open as `fd` (-1 for a link), keeps of it; the
// times only for `same_bytes`. `times` holds them while they are used.
AtomicFolder::Original OriginalOf(const PackageEntry& entry, int fd, bool same_bytes,
                                  struct timespec (&times)[2]) {
  times[0] = entry.accessed;
  times[1] = entry.stamp.modified;
  return {entry.mode, fd, same_bytes ? times : nullptr};
}

// A regular file is a part, repaired, or a file, copied as it is.
PackageEntryKind KindOfFileNamed(std::string_view name) {
  return IsPackagePartName(name) ? PackageEntryKind::kPart : PackageEntryKind::kFile;
}

// Opens a regular file of the package, as a file and nothing else.
PackageStatus OpenFile(int folder_fd, const char* name, const std::string& path,
                       int* fd, struct stat* info) {
  *fd = ::openat(folder_fd, name, kOpenFile);
  if (*fd < 0) return FailedWithErrno(path);
  if (::fstat(*fd, info) != 0) return FailedWithErrno(path);
  if (!S_ISREG(info->st_mode)) {
    return Failed(NotARegularFile(info->st_mode), path);
  }
  return {};
}

class Survey : public PackageWalk {
 public:
  Survey(FindingObserver* observer, PackageSurvey* survey, const StopRequested& stop)
      : PackageWalk(stop), observer_(observer), survey_(survey) {}

 protected:
  PackageStatus Folder(int, const std::string& path, const struct stat& info) override {
    PackageEntry& entry = survey_->entries.emplace_back();
    entry.path = path;
    entry.kind = PackageEntryKind::kFolder;
    entry.mode = info.st_mode & 07777;
    entry.stamp.identity = FileIdentity::Of(info);
    return {};
  }

  PackageStatus Link(int folder_fd, const char* name,
                     const std::string& path) override {
    PackageEntry entry;
    entry.path = path;
    entry.kind = PackageEntryKind::kLink;
    // Looked at before it is read, which may set its time of access.
    struct stat info;
    if (::fstatat(folder_fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
      return FailedWithErrno(path);
    }
    if (!S_ISLNK(info.st_mode)) return Changed(path);
    entry.stamp = FileStamp::Of(info);
    entry.accessed = AccessTimeOf(info);
    if (Status status = ReadLink(folder_fd, name, &entry.link); !status.ok()) {
      return Failed(status, path);
    }
    survey_->entries.push_back(std::move(entry));
    return {};
  }

  PackageStatus File(int folder_fd, const char* name,
                     const std::string& path) override {
    int fd = -1;
    struct stat opened;
    PackageStatus status = OpenFile(folder_fd, name, path, &fd, &opened);
    const Descriptor file(fd);
    if (!status.ok()) return status;
    PackageEntry entry;
    entry.path = path;
    entry.kind = KindOfFileNamed(name);
    entry.mode = opened.st_mode & 07777;
    entry.stamp = FileStamp::Of(opened);
    entry.accessed = AccessTimeOf(opened);
    if (entry.kind == PackageEntryKind::kPart) {
      if (Status read = ReadAll(fd, opened.st_size, &bytes_); !read.ok()) {
        return Failed(read, path);
      }
      struct stat now;
      if (::fstat(fd, &now) != 0) return FailedWithErrno(path);
      if (FileStamp::Of(now) != entry.stamp ||
          bytes_.size() != static_cast<size_t>(opened.st_size)) {
        return Changed(path);
      }
      const TextResult text =
          RepairDocumentText(bytes_, Mode::kSurvey, nullptr, observer_, path, nullptr,
                             survey_->misreadings);
      // A part that is not UTF-8, or no text at all, refuses the package.
      if (!text.read()) {
        PackageStatus not_utf8;
        not_utf8.encoding = text.encoding;
        not_utf8.part = path;
        return not_utf8;
      }
      entry.damaged = text.report.runs_repaired > 0;
      survey_->report.Add(text.report, path);
    }
    survey_->entries.push_back(std::move(entry));
    return {};
  }

 private:
  FindingObserver* observer_;
  PackageSurvey* survey_;
  std::string bytes_;  // the part at hand, its buffer kept for the next
};

// A walk that must find the package as the survey left it, entry by entry.
class AsSurveyed : public PackageWalk {
 public:
  AsSurveyed(const PackageSurvey& survey, const StopRequested& stop)
      : PackageWalk(stop), survey_(survey) {}

  PackageStatus Finish() {
    if (next_ != survey_.entries.size()) {
      return Changed(survey_.entries[next_].path);  // gone since the survey
    }
    return {};
  }

 protected:
  // The surveyed entry that the walk has come to, if it is `path` of `kind`;
  // otherwise null, and Unexpected() names what changed.
  const PackageEntry* Expect(const std::string& path, PackageEntryKind kind) {
    unexpected_ = path;  // added since the survey, or changed in kind
    if (next_ == survey_.entries.size()) return nullptr;
    const PackageEntry& entry = survey_.entries[next_++];
    if (entry.path == path && entry.kind == kind) return &entry;
    // Where the surveyed entry comes first in the walk's order, it is the
    // one that is gone.
    if (entry.path != path && ComesFirst(entry.path, path)) unexpected_ = entry.path;
    return nullptr;
  }
  PackageStatus Unexpected() const { return Changed(unexpected_); }

  const PackageSurvey& survey_;
  std::string bytes_;

 private:
  // Whether the walk comes to `a` before `b`: folder by folder, each
  // folder's names in byte order, a folder before what it holds.
  static bool ComesFirst(std::string_view a, std::string_view b) {
    for (;;) {
      const std::string_view a_name = a.substr(0, a.find('/'));
      const std::string_view b_name = b.substr(0, b.find('/'));
      if (a_name != b_name) return a_name < b_name;
      if (a_name.size() == a.size()) return true;  // a holds b, or is b
      if (b_name.size() == b.size()) return false;
      a.remove_prefix(a_name.size() + 1);
      b.remove_prefix(b_name.size() + 1);
    }
  }

  size_t next_ = 0;
  std::string unexpected_;
};

class Copy : public AsSurveyed {
 public:
  Copy(const PackageSurvey& survey, AtomicFolder* copy, const StopRequested& stop)
      : AsSurveyed(survey, stop), copy_(copy) {}

 protected:
  PackageStatus Folder(int fd, const std::string& path, const struct stat&) override {
    const PackageEntry* entry = Expect(path, PackageEntryKind::kFolder);
    if (entry == nullptr) return Unexpected();
    struct timespec times[2];
    return Failed(copy_->MakeFolder(path, OriginalOf(*entry, fd, false, times)), path);
  }

  PackageStatus Link(int folder_fd, const char* name,
                     const std::string& path) override {
    const PackageEntry* entry = Expect(path, PackageEntryKind::kLink);
    if (entry == nullptr) return Unexpected();
    if (Status status = ReadLink(folder_fd, name, &bytes_); !status.ok()) {
      return Failed(status, path);
    }
    if (bytes_ != entry->link) return Changed(path);
    struct timespec times[2];
    return Failed(copy_->MakeLink(path, entry->link, OriginalOf(*entry, -1, true, times)),
                  path);
  }

  PackageStatus File(int folder_fd, const char* name,
                     const std::string& path) override {
    const PackageEntry* entry = Expect(path, KindOfFileNamed(name));
    if (entry == nullptr) return Unexpected();
    // Whether the file is still the one surveyed is seen once it is copied:
    // any change since the survey shows in its size or time of change.
    const Descriptor file(::openat(folder_fd, name, kOpenFile));
    const int fd = file.get();
    if (fd < 0) return FailedWithErrno(path);

    int out;
    if (Status created = copy_->CreateFile(path, &out); !created.ok()) {
      return Failed(created, path);
    }
    Status written;
    bool as_surveyed = true;
    if (entry->damaged) {
      written = ReadAll(fd, entry->stamp.size, &bytes_);
      as_surveyed = bytes_.size() == static_cast<size_t>(entry->stamp.size);
      if (written.ok() && as_surveyed) {
        DescriptorSink sink(out);
        RepairText(bytes_, &sink, CopyWhen::kAlways, nullptr, survey_.misreadings);
        written = sink.write_status();
      }
    } else if (const long long copied = CopyFileBytes(fd, out, entry->stamp.size);
               copied < 0) {
      written = Status::FromErrno(errno);
    } else {
      as_surveyed = copied == entry->stamp.size;
    }
    // A file copied byte for byte keeps its times; a repaired one is new.
    struct timespec times[2];
    const Status finished =
        copy_->FinishFile(path, out, OriginalOf(*entry, fd, !entry->damaged, times));
    if (!written.ok()) return Failed(written, path);
    if (!as_surveyed) return Changed(path);
    if (!finished.ok()) return Failed(finished, path);
    struct stat now;
    if (::fstat(fd, &now) != 0) return FailedWithErrno(path);
    if (!S_ISREG(now.st_mode) || FileStamp::Of(now) != entry->stamp) {
      return Changed(path);
    }
    return {};
  }

 private:
  AtomicFolder* copy_;
};

// Looks at every entry once more, reading none: the same names, each of
// the same kind, each file and link the one surveyed, unchanged, and each
// folder the same folder.
class Recheck : public AsSurveyed {
 public:
  using AsSurveyed::AsSurveyed;

 protected:
  PackageStatus Folder(int, const std::string& path, const struct stat& info) override {
    const PackageEntry* entry = Expect(path, PackageEntryKind::kFolder);
    if (entry == nullptr) return Unexpected();
    if (FileIdentity::Of(info) != entry->stamp.identity) return Changed(path);
    return {};
  }

  PackageStatus Link(int folder_fd, const char* name, const std::string& path) override {
    return Same(Expect(path, PackageEntryKind::kLink), folder_fd, name, path);
  }

  PackageStatus File(int folder_fd, const char* name, const std::string& path) override {
    return Same(Expect(path, KindOfFileNamed(name)), folder_fd, name, path);
  }

 private:
  PackageStatus Same(const PackageEntry* entry, int folder_fd, const char* name,
                     const std::string& path) const {
    if (entry == nullptr) return Unexpected();
    struct stat now;
    if (::fstatat(folder_fd, name, &now, AT_SYMLINK_NOFOLLOW) != 0 ||
        FileStamp::Of(now) != entry->stamp) {
      return Changed(path);
    }
    return {};
  }
};

}  // namespace

size_t LongestPathInPackage() { return PATH_MAX - 2; }

PackageStatus SurveyPackage(int package_fd, FindingObserver* observer,
                            PackageSurvey* survey, const StopRequested& stop) {
  Survey walk(observer, survey, stop);
  return walk.Walk(package_fd);
}

PackageStatus CopyPackage(int package_fd, const PackageSurvey& survey,
                          AtomicFolder* copy, const StopRequested& stop) {
  Copy walk(survey, copy, stop);
  PackageStatus status = walk.Walk(package_fd);
  if (status.ok()) status = walk.Finish();
  return status;
}

PackageStatus CheckPackageUnchanged(int package_fd, const std::filesystem::path& package,
                                    const PackageSurvey& survey) {
  struct stat opened;
  struct stat named;
  // Asks nobody whether to stop: the copy is being put in place.
  const StopRequested never;
  Recheck walk(survey, never);
  PackageStatus status = walk.Walk(package_fd);
  if (status.ok()) status = walk.Finish();
  // The package at its name last, so that only the exchange comes after.
  if (status.ok() &&
      (::fstat(package_fd, &opened) != 0 || ::stat(package.c_str(), &named) != 0 ||
       FileIdentity::Of(named) != FileIdentity::Of(opened))) {
    return Changed("");
  }
  // A package that now holds what no survey would take (a path too deep,
  // a pipe), or an entry that can no longer be looked at, is not the one
  // surveyed either.
  if (!status.ok()) return Changed(status.part);
  return status;
}

}  // namespace repair
