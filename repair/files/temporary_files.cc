#include "repair/files/temporary_files.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace repair {

namespace {

// Every signal whose default action ends the process and that a program may
// catch, but those that report a fault of the process itself (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS), whose handlers belong
// to debuggers and sanitizers.
constexpr int kSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM, SIGUSR1,
    SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef __linux__  // elsewhere these are ignored by default, or do not exist
    SIGIO,   SIGPWR,  SIGSTKFLT,
#endif
};

// Calls `action` with each of those signals, the real-time ones included
// (their numbers are known only at run time).
template <typename Action>
void ForEachSignal(Action action) {
  for (const int signal_number : kSignals) action(signal_number);
#ifdef SIGRTMIN
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    action(signal_number);
  }
#endif
}

// A signal handler may only read what it finds here: fixed buffers, and a
// flag set after the path is written and cleared before it is reused.
struct Slot {
  std::atomic<bool> used{false};
  char path[4096];
  const TemporaryFolderContents* contents = nullptr;  // null for a file
};
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<const void*>::is_always_lock_free);

// One copy is written at a time; a few spare slots cost nothing.
Slot slots[8];

// The thread that writes the copies, to which a handler on any other
// thread passes its signal on. Atomic, as a handler on another thread may
// read it while RemoveTemporaryFilesOnSignals hands the role over. It names
// a thread that lives, always: the role is handed over only by the thread
// that takes it, while the one that had it still lives and writes no more,
// and a thread that had it is joined only after that (see RepairThread's
// destructor for the one program that hands it over), so that pthread_kill
// is never given a thread that has ended.
std::atomic<pthread_t> writing_thread;
static_assert(std::atomic<pthread_t>::is_always_lock_free);

void RemoveRegistered() {
  for (Slot& slot : slots) {
    if (!slot.used.load(std::memory_order_acquire)) continue;
    if (slot.contents == nullptr) {
      ::unlink(slot.path);
      continue;
    }
    const int folder = ::open(slot.path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (folder >= 0) {
      slot.contents->RemoveFrom(folder);
      ::close(folder);
    }
    ::rmdir(slot.path);
  }
}

void RemoveAndEnd(int signal_number) {
  const pthread_t writer = writing_thread.load(std::memory_order_acquire);
  if (!pthread_equal(pthread_self(), writer)) {
    // Another thread took it, while the writing thread may be between a
    // file and its registration: it waits there until that is done.
    const int saved_errno = errno;
    pthread_kill(writer, signal_number);
    errno = saved_errno;
    return;
  }
  RemoveRegistered();
  // Ended by the signal itself: its default action, once this returns.
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  ForEachSignal([&](int signal_number) { sigaddset(&set, signal_number); });
  return set;
}

}  // namespace

void RemoveTemporaryFilesOnSignals() {
  writing_thread.store(pthread_self(), std::memory_order_release);
  const sigset_t all = HandledSignals();
  ForEachSignal([&](int signal_number) {
    struct sigaction action = {};
    if (sigaction(signal_number, nullptr, &action) != 0) return;
    // Ignored by whoever started the process (nohup and the like), or
    // handled already (a debugger's or a sanitizer's): left as it is.
    if (action.sa_handler != SIG_DFL) return;
    action = {};
    action.sa_handler = RemoveAndEnd;
    // One removal at a time: a second signal waits until the first has
    // ended the process.
    action.sa_mask = all;
    sigaction(signal_number, &action, nullptr);
  });
}

SignalsHeld::SignalsHeld() {
  const sigset_t set = HandledSignals();
  pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

int RegisterTemporaryFile(const char* path) {
  return RegisterTemporaryFolder(path, nullptr);
}

int RegisterTemporaryFolder(const char* path,
                            const TemporaryFolderContents* contents) {
  const size_t size = std::strlen(path) + 1;
  if (size > sizeof(Slot::path)) return -1;
  for (int i = 0; i < static_cast<int>(std::size(slots)); ++i) {
    if (slots[i].used.load(std::memory_order_acquire)) continue;
    std::memcpy(slots[i].path, path, size);
    slots[i].contents = contents;
    slots[i].used.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void UnregisterTemporaryFile(int registration) {
  if (registration < 0) return;
  slots[registration].used.store(false, std::memory_order_release);
}

TemporaryFolderContents::~TemporaryFolderContents() { Clear(); }

void TemporaryFolderContents::Add(std::string name, bool is_folder) {
  const Entry* previous = newest_.load(std::memory_order_relaxed);
  newest_.store(new Entry{std::move(name), is_folder, previous},
                std::memory_order_release);
}

void TemporaryFolderContents::Clear() {
  const Entry* entry = newest_.exchange(nullptr, std::memory_order_acq_rel);
  while (entry != nullptr) {
    const Entry* previous = entry->previous;
    delete entry;
    entry = previous;
  }
}

void TemporaryFolderContents::RemoveFrom(int folder_fd) const {
  for (const Entry* entry = newest_.load(std::memory_order_acquire);
       entry != nullptr; entry = entry->previous) {
    ::unlinkat(folder_fd, entry->name.c_str(),
               entry->is_folder ? AT_REMOVEDIR : 0);
  }
}

}  // namespace repair
