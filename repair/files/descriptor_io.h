// Whole writes and waiting reads on a descriptor, whoever shares it. A
// standard stream may have been made non-blocking by a process that shares
// it (a parent that set O_NONBLOCK on its end of a pipe, a terminal
// program): a write that finds the pipe full, or a read that finds it
// empty, then fails with EAGAIN instead of waiting, and a copy sent there
// would stop short. These wait (poll) as a blocking descriptor would, and
// go on after a signal's interruption (EINTR), so that every descriptor is
// written and read alike, whatever its flags.

#ifndef QUILLMEND_REPAIR_FILES_DESCRIPTOR_IO_H_
#define QUILLMEND_REPAIR_FILES_DESCRIPTOR_IO_H_

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace repair {

/// Writes all of `bytes` to `fd`. 0, or -1 and errno.
int WriteAll(int fd, std::string_view bytes);

/// Writes all of `count` pieces to `fd`, one after the other, in as few
/// calls as the system allows (writev). 0, or -1 and errno.
int WriteAllGathered(int fd, const std::string_view* pieces, size_t count);

/// Reads at most `size` bytes of `fd` into `buffer`, waiting until there
/// are some: how many, 0 at the end, or -1 and errno.
ssize_t ReadSome(int fd, char* buffer, size_t size);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_DESCRIPTOR_IO_H_
