// Preloaded into the command line by the end-to-end tests (LD_PRELOAD), this
// makes the file system fail where a test asks, so that what the program
// then says can be checked against what is really on the disk: a sync that
// fails once the copy is renamed into place, an exchange of packages that is
// refused, a rename that cannot be undone.
//
// QUILLMEND_FAULTS holds rules, separated by commas, each CALL[:KIND][#N]=WHAT:
//   CALL  sync      fsync, syncfs
//         rename    rename, renameat, renameat2 but for an exchange
//         exchange  renameat2 with RENAME_EXCHANGE
//         link      link, linkat
//         mkdir     mkdir, mkdirat
//         write     write, writev
//   KIND  file or folder: only the syncs and writes of a descriptor of that
//         kind
//   N     only the N-th call that CALL and KIND match, from 1; every one
//         without it
//   WHAT  an error's name (EIO, ENOSPC, ...): the call does nothing and
//         fails with it; or stop: the process stops itself (SIGSTOP) before
//         the call, so that the test can change files meanwhile, and makes
//         the call once the test lets it go on (SIGCONT); or slow: the
//         calling thread waits 20 ms before the call, so that a copy takes
//         long enough for a person to cancel it however fast the disk is,
//         while the rest of the program (its windows) goes on
// The rule no-links makes a file system without hard links or a no-replace
// rename, as FAT and some network file systems are: link() fails with EPERM
// and renameat2() with EINVAL, as they do there. Every other call goes
// through to the system's own.
//
// Built with QUILLMEND_DEFAULT_FAULTS, those are the rules when the
// environment gives none.

#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <string_view>
#include <utility>

#ifndef QUILLMEND_DEFAULT_FAULTS
#define QUILLMEND_DEFAULT_FAULTS ""
#endif

namespace {

enum class Call { kSync, kRename, kExchange, kLink, kMkdir, kWrite };
enum class Kind { kAny, kFile, kFolder };

struct Rule {
  Call call = Call::kSync;
  Kind kind = Kind::kAny;
  int nth = 0;    // 0: every call
  int error = 0;  // 0: stop or slow
  bool slow = false;
  std::atomic<int> seen{0};
};

// Made before any constructor runs, so that the rules read by ours stay.
constinit Rule rules[16];
constinit int rule_count = 0;
constinit bool no_links = false;

[[noreturn]] void Refuse(std::string_view why, std::string_view rule) {
  for (const std::string_view part :
       {std::string_view("fault_injection: "), why, std::string_view(": "), rule,
        std::string_view("\n")}) {
    if (::write(STDERR_FILENO, part.data(), part.size()) < 0) break;
  }
  ::abort();
}

bool CallNamed(std::string_view name, Call* call) {
  constexpr std::pair<std::string_view, Call> kCalls[] = {
      {"sync", Call::kSync},   {"rename", Call::kRename}, {"exchange", Call::kExchange},
      {"link", Call::kLink},   {"mkdir", Call::kMkdir},   {"write", Call::kWrite},
  };
  for (const auto& [known, value] : kCalls) {
    if (name == known) {
      *call = value;
      return true;
    }
  }
  return false;
}

int ErrorNamed(std::string_view name) {
  for (int error = 1; error < 200; ++error) {
    const char* known = ::strerrorname_np(error);
    if (known != nullptr && name == known) return error;
  }
  return 0;
}

void AddRule(std::string_view text) {
  if (text == "no-links") {
    no_links = true;
    return;
  }
  if (rule_count == static_cast<int>(sizeof rules / sizeof rules[0])) {
    Refuse("too many rules", text);
  }
  Rule& rule = rules[rule_count];
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) Refuse("no =WHAT in", text);
  std::string_view what = text.substr(equals + 1);
  std::string_view call = text.substr(0, equals);
  if (const size_t hash = call.find('#'); hash != std::string_view::npos) {
    const std::string_view nth = call.substr(hash + 1);
    const auto [end, error] = std::from_chars(nth.data(), nth.data() + nth.size(), rule.nth);
    if (error != std::errc() || end != nth.data() + nth.size() || rule.nth <= 0) {
      Refuse("N counts from 1 in", text);
    }
    call = call.substr(0, hash);
  }
  if (const size_t colon = call.find(':'); colon != std::string_view::npos) {
    const std::string_view kind = call.substr(colon + 1);
    if (kind == "file") {
      rule.kind = Kind::kFile;
    } else if (kind == "folder") {
      rule.kind = Kind::kFolder;
    } else {
      Refuse("KIND is file or folder in", text);
    }
    call = call.substr(0, colon);
  }
  if (!CallNamed(call, &rule.call)) Refuse("no such CALL in", text);
  rule.slow = what == "slow";
  if (what != "stop" && !rule.slow && (rule.error = ErrorNamed(what)) == 0) {
    Refuse("WHAT is stop, slow or an error's name in", text);
  }
  ++rule_count;
}

__attribute__((constructor)) void ReadRules() {
  const char* given = ::getenv("QUILLMEND_FAULTS");
  std::string_view text = given != nullptr ? given : QUILLMEND_DEFAULT_FAULTS;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    AddRule(text.substr(0, comma));
    text = comma == std::string_view::npos ? "" : text.substr(comma + 1);
  }
}

Kind KindOf(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return Kind::kAny;
  if (S_ISDIR(info.st_mode)) return Kind::kFolder;
  return S_ISREG(info.st_mode) ? Kind::kFile : Kind::kAny;
}

// Whether the call goes on to the system: false, with errno set, for one
// that a rule fails. Every rule that matches counts the call.
bool GoesOn(Call call, Kind kind = Kind::kAny) {
  const Rule* applied = nullptr;
  for (int i = 0; i < rule_count; ++i) {
    Rule& rule = rules[i];
    if (rule.call != call || (rule.kind != Kind::kAny && rule.kind != kind)) continue;
    const int seen = rule.seen.fetch_add(1) + 1;
    if (applied == nullptr && (rule.nth == 0 || rule.nth == seen)) applied = &rule;
  }
  if (applied == nullptr) return true;
  if (applied->slow) {
    const struct timespec wait = {0, 20'000'000};
    ::nanosleep(&wait, nullptr);
    return true;
  }
  if (applied->error == 0) {
    ::raise(SIGSTOP);
    return true;
  }
  errno = applied->error;
  return false;
}

// The system's own `name`, of the type of our `function` of that name.
template <typename Function>
Function* Next(Function*, const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

constexpr unsigned int kRenameExchange = 1u << 1;  // RENAME_EXCHANGE

}  // namespace

extern "C" {

int fsync(int fd) {
  static const auto next = Next(&fsync, "fsync");
  return GoesOn(Call::kSync, KindOf(fd)) ? next(fd) : -1;
}

int syncfs(int fd) __THROW {
  static const auto next = Next(&syncfs, "syncfs");
  return GoesOn(Call::kSync, KindOf(fd)) ? next(fd) : -1;
}

int rename(const char* from, const char* to) __THROW {
  static const auto next = Next(&rename, "rename");
  return GoesOn(Call::kRename) ? next(from, to) : -1;
}

int renameat(int from_folder, const char* from, int to_folder, const char* to) __THROW {
  static const auto next = Next(&renameat, "renameat");
  return GoesOn(Call::kRename) ? next(from_folder, from, to_folder, to) : -1;
}

int renameat2(int from_folder, const char* from, int to_folder, const char* to,
              unsigned int flags) __THROW {
  static const auto next = Next(&renameat2, "renameat2");
  if (no_links) {
    errno = EINVAL;
    return -1;
  }
  const Call call = (flags & kRenameExchange) != 0 ? Call::kExchange : Call::kRename;
  return GoesOn(call) ? next(from_folder, from, to_folder, to, flags) : -1;
}

int link(const char* from, const char* to) __THROW {
  static const auto next = Next(&link, "link");
  if (no_links) {
    errno = EPERM;
    return -1;
  }
  return GoesOn(Call::kLink) ? next(from, to) : -1;
}

int linkat(int from_folder, const char* from, int to_folder, const char* to,
           int flags) __THROW {
  static const auto next = Next(&linkat, "linkat");
  if (no_links) {
    errno = EPERM;
    return -1;
  }
  return GoesOn(Call::kLink) ? next(from_folder, from, to_folder, to, flags) : -1;
}

ssize_t write(int fd, const void* bytes, size_t size) {
  static const auto next = Next(&write, "write");
  return GoesOn(Call::kWrite, KindOf(fd)) ? next(fd, bytes, size) : -1;
}

ssize_t writev(int fd, const struct iovec* vectors, int count) {
  static const auto next = Next(&writev, "writev");
  return GoesOn(Call::kWrite, KindOf(fd)) ? next(fd, vectors, count) : -1;
}

int mkdir(const char* path, mode_t mode) __THROW {
  static const auto next = Next(&mkdir, "mkdir");
  return GoesOn(Call::kMkdir) ? next(path, mode) : -1;
}

int mkdirat(int folder, const char* path, mode_t mode) __THROW {
  static const auto next = Next(&mkdirat, "mkdirat");
  return GoesOn(Call::kMkdir) ? next(folder, path, mode) : -1;
}

}  // extern "C"
