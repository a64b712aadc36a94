// Unfinished copies are hidden temporary files until they are renamed into
// place. When a signal ends the process (Ctrl-C, a closed terminal, kill, a
// broken pipe, the file size limit), they are removed first, so that only
// SIGKILL or a power cut can leave one behind.

#ifndef QUILLMEND_REPAIR_TEMPORARY_FILES_H_
#define QUILLMEND_REPAIR_TEMPORARY_FILES_H_

#include <csignal>

namespace repair {

/// Installs handlers for SIGINT, SIGTERM, SIGHUP, SIGPIPE and SIGXFSZ that
/// remove the registered temporary files and then end the process by the
/// same signal, so that its parent sees the usual status. Signals that the
/// process was started with ignored stay ignored. Call once, early.
void RemoveTemporaryFilesOnSignals();

/// Keeps those signals waiting while it lives, so that a file and its
/// registration come and go together.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

/// Registers the temporary file at `path` for removal on those signals;
/// returns its registration, or -1 when the path cannot be kept (too long,
/// or too many at once: the file is then simply not removed). Files are
/// registered and unregistered on one thread; the handler may run on any.
int RegisterTemporaryFile(const char* path);
void UnregisterTemporaryFile(int registration);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_TEMPORARY_FILES_H_
