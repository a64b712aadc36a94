#include "repair/files/truncation_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <iterator>
#include <mutex>

namespace repair {

namespace {

struct Range {
  std::atomic<uintptr_t> start{0};
  std::atomic<uintptr_t> end{0};  // 0: the slot is free
  std::atomic<bool> tripped{false};
};

// One document is read at a time; a few spare ranges cost nothing.
Range ranges[4];
struct sigaction previous_action;

void HandleBusError(int signal_number, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
  for (Range& range : ranges) {
    const uintptr_t end = range.end.load(std::memory_order_acquire);
    const uintptr_t start = range.start.load(std::memory_order_relaxed);
    if (end == 0 || address < start || address >= end) continue;
    // Zeros from the faulting page to the range's end: the read goes on,
    // and the guard tells that its result is worthless.
    const auto page_size = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t page = address & ~(page_size - 1);
    void* replaced = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                            MAP_PRIVATE | MAP_ANON | MAP_FIXED, -1, 0);
    if (replaced == MAP_FAILED) break;
    range.tripped.store(true, std::memory_order_release);
    return;
  }
  // Not ours: whoever handled it before, or the default, which ends the
  // process when the instruction faults again.
  if ((previous_action.sa_flags & SA_SIGINFO) != 0 &&
      previous_action.sa_sigaction != nullptr) {
    previous_action.sa_sigaction(signal_number, info, context);
    return;
  }
  if (previous_action.sa_handler != SIG_DFL &&
      previous_action.sa_handler != SIG_IGN) {
    previous_action.sa_handler(signal_number);
    return;
  }
  ::signal(signal_number, SIG_DFL);
}

void InstallHandler() {
  struct sigaction action = {};
  action.sa_sigaction = HandleBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, &previous_action);
}

}  // namespace

TruncationGuard::TruncationGuard(const char* start, size_t size) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandler);
  const auto page_size = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<uintptr_t>(start);
  const uintptr_t end = (first + size + page_size - 1) & ~(page_size - 1);
  for (int i = 0; i < static_cast<int>(std::size(ranges)); ++i) {
    if (ranges[i].end.load(std::memory_order_acquire) != 0) continue;
    ranges[i].tripped.store(false, std::memory_order_relaxed);
    ranges[i].start.store(first, std::memory_order_relaxed);
    ranges[i].end.store(end, std::memory_order_release);
    slot_ = i;
    return;
  }
}

TruncationGuard::~TruncationGuard() {
  if (slot_ >= 0) ranges[slot_].end.store(0, std::memory_order_release);
}

bool TruncationGuard::tripped() const {
  return slot_ >= 0 && ranges[slot_].tripped.load(std::memory_order_acquire);
}

}  // namespace repair
