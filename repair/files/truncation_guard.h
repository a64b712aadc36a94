// A mapped document that another program cuts short while it is read would
// end the process with SIGBUS at the first page past its new end. While a
// guard lives, such a fault in its range is answered by mapping zero-filled
// pages there instead, and the guard remembers that it happened, so that
// the reader can throw away what it made of those bytes and say why.

#ifndef QUILLMEND_REPAIR_FILES_TRUNCATION_GUARD_H_
#define QUILLMEND_REPAIR_FILES_TRUNCATION_GUARD_H_

#include <cstddef>

namespace repair {

class TruncationGuard {
 public:
  /// Guards the mapping of `size` bytes at `start`, which must be page
  /// aligned and stay mapped while the guard lives. Guards are made and
  /// dropped on one thread.
  TruncationGuard(const char* start, size_t size);
  ~TruncationGuard();
  TruncationGuard(const TruncationGuard&) = delete;
  TruncationGuard& operator=(const TruncationGuard&) = delete;

  /// Whether a page of the range was found cut off the file.
  bool tripped() const;

 private:
  int slot_ = -1;  // -1: too many guards at once; the range is unguarded
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_TRUNCATION_GUARD_H_
