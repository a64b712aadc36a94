// Preloaded into the command line by the end-to-end tests, this makes the
// file system look like one without hard links or a no-replace rename (as
// FAT and some network file systems are): link() fails with EPERM and
// renameat2() with EINVAL, as they do there. The system's headers are left
// out so that these need not match their declarations.

#include <errno.h>

extern "C" {

int link(const char*, const char*) {
  errno = EPERM;
  return -1;
}

int linkat(int, const char*, int, const char*, int) {
  errno = EPERM;
  return -1;
}

int renameat2(int, const char*, int, const char*, unsigned int) {
  errno = EINVAL;
  return -1;
}

}  // extern "C"
