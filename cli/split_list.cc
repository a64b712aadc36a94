#include "cli/split_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#if defined(__APPLE__) || defined(__FreeBSD__)
#include <sys/sysctl.h>
#include <sys/types.h>
#if defined(__FreeBSD__)
#include <sys/user.h>
#endif
#endif

#include "repair/document/document_name.h"
#include "repair/files/descriptor_io.h"

namespace cli {

namespace {

// Everything `fd` holds from where it stands, or nullopt.
std::optional<std::string> ReadToEnd(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = repair::ReadSome(fd, buffer, sizeof buffer);
    if (got < 0) return std::nullopt;
    if (got == 0) return text;
    text.append(buffer, static_cast<size_t>(got));
  }
}

#if defined(__linux__)
std::optional<std::string> ReadSmallFile(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  std::optional<std::string> text = ReadToEnd(file);
  ::close(file);
  return text;
}
#endif

// Which process `pid` is, among all that had that ID: when it started, and
// on Linux in which boot (its start is counted from the boot).
std::optional<std::string> ProcessStart(pid_t pid) {
#if defined(__linux__)
  const std::optional<std::string> stat = ReadSmallFile("/proc/" + std::to_string(pid) + "/stat");
  const std::optional<std::string> boot = ReadSmallFile("/proc/sys/kernel/random/boot_id");
  if (!stat || !boot) return std::nullopt;
  // The command's name, in parentheses, may hold anything but ends at the
  // last ')'; the start time is the 20th field after it (the 22nd of all),
  // after the 20th space.
  const size_t name_end = stat->rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  size_t field = name_end + 1;  // the 1st space
  for (int i = 1; i < 20 && field != std::string::npos; ++i) field = stat->find(' ', field + 1);
  if (field == std::string::npos) return std::nullopt;
  const std::string start = stat->substr(field + 1, stat->find(' ', field + 1) - field - 1);
  return boot->substr(0, boot->find('\n')) + " " + start;
#elif defined(__APPLE__) || defined(__FreeBSD__)
  int name[] = {CTL_KERN, KERN_PROC, KERN_PROC_PID, static_cast<int>(pid)};
  struct kinfo_proc info {};
  size_t size = sizeof info;
  if (::sysctl(name, 4, &info, &size, nullptr, 0) != 0 || size == 0) return std::nullopt;
#if defined(__APPLE__)
  const struct timeval start = info.kp_proc.p_starttime;
#else
  const struct timeval start = info.ki_start;
#endif
  return std::to_string(start.tv_sec) + "." + std::to_string(start.tv_usec);
#else
  static_cast<void>(pid);
  return std::nullopt;
#endif
}

// The folder of this user's records, opened, or -1: one that another user
// could write to, or that is not a folder of ours, is not trusted.
int OpenRecordFolder() {
  const char* temporary = std::getenv("TMPDIR");
  const std::string base = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
  const std::string folder = base + "/quillmend-cli-" + std::to_string(::geteuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat info;
  if (fd >= 0 && (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() ||
                  (info.st_mode & 077) != 0)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A record: the parent's start, then each package taken as the options
// that took it and its path, every field ended by a NUL (a path may hold
// anything else).
using Taken = std::set<std::pair<std::string, std::string>>;

std::optional<Taken> ReadRecord(std::string_view record, std::string_view parent) {
  const auto field = [&record]() -> std::optional<std::string_view> {
    const size_t end = record.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view value = record.substr(0, end);
    record.remove_prefix(end + 1);
    return value;
  };
  if (field() != parent) return std::nullopt;
  Taken taken;
  while (!record.empty()) {
    const std::optional<std::string_view> options = field();
    const std::optional<std::string_view> package = field();
    if (!options || !package) return std::nullopt;
    taken.emplace(*options, *package);
  }
  return taken;
}

std::string Field(std::string_view value) { return std::string(value) + '\0'; }

constexpr std::string_view kRecordPrefix = "parent-";

// Removes the records in `folder` of processes that are gone, whose runs
// are over: a record is a few names, but one is left by every parent.
void RemoveRecordsOfTheGone(int folder) {
  const int listed = ::dup(folder);
  DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (entries == nullptr) {
    if (listed >= 0) ::close(listed);
    return;
  }
  while (const struct dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (name.substr(0, kRecordPrefix.size()) != kRecordPrefix) continue;
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name + kRecordPrefix.size(), &end, 10);
    if (pid > 1 && *end == '\0' && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      ::unlinkat(folder, entry->d_name, 0);
    }
  }
  ::closedir(entries);
}

// What TakeFromSplitList keeps, with the record of `parent` open as `record`.
std::vector<std::filesystem::path> TakeRecorded(
    int folder, int record, const std::string& parent,
    const std::vector<std::filesystem::path>& documents, const std::string& options) {
  struct stat info;
  if (::fstat(record, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
      ::flock(record, LOCK_EX) != 0) {
    return documents;
  }
  // The lock goes with the descriptor, once the record holds what this run
  // takes.
  const std::optional<std::string> text = ReadToEnd(record);
  if (!text) return documents;
  std::optional<Taken> taken = ReadRecord(*text, parent);
  // A record of another process that had the same ID starts again.
  const bool begin = !taken;
  if (begin) {
    taken.emplace();
    RemoveRecordsOfTheGone(folder);
  }

  std::vector<std::filesystem::path> kept;
  std::string added = begin ? Field(parent) : "";
  for (const std::filesystem::path& document : documents) {
    std::error_code error;
    const std::filesystem::path package = std::filesystem::weakly_canonical(
        std::filesystem::absolute(document, error), error);
    if (repair::DocumentKindOf(document.filename().string()) != repair::DocumentKind::kPackage ||
        error) {
      kept.push_back(document);
    } else if (taken->emplace(options, package.string()).second) {
      kept.push_back(document);
      added += Field(options) + Field(package.string());
    }
  }
  // A record that cannot be written has a later run take these again.
  if (!begin || ::ftruncate(record, 0) == 0) {
    if (::lseek(record, 0, begin ? SEEK_SET : SEEK_END) >= 0) repair::WriteAll(record, added);
  }
  return kept;
}

}  // namespace

std::vector<std::filesystem::path> TakeFromSplitList(
    const std::vector<std::filesystem::path>& documents, const std::string& options) {
  const pid_t parent_id = ::getppid();
  const std::optional<std::string> parent = ProcessStart(parent_id);
  if (parent_id <= 1 || !parent) return documents;
  const int folder = OpenRecordFolder();
  if (folder < 0) return documents;
  const int record = ::openat(folder, ("parent-" + std::to_string(parent_id)).c_str(),
                              O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  std::vector<std::filesystem::path> kept =
      record < 0 ? documents : TakeRecorded(folder, record, *parent, documents, options);
  if (record >= 0) ::close(record);
  ::close(folder);
  return kept;
}

}  // namespace cli
