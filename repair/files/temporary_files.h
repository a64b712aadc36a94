// Unfinished copies are hidden temporary files (or folders, for packages)
// until they are renamed into place. When a signal ends the process (Ctrl-C
// or Ctrl-\, a closed terminal, kill, a broken pipe, the file size limit, a
// timer, any other signal whose default is to end it), they are removed
// first, so that only SIGKILL, a fault of the process itself or a power cut
// can leave one behind.

#ifndef QUILLMEND_REPAIR_FILES_TEMPORARY_FILES_H_
#define QUILLMEND_REPAIR_FILES_TEMPORARY_FILES_H_

#include <csignal>
#include <cstddef>
#include <string>
#include <vector>

namespace repair {

/// Installs handlers for those signals that remove the registered temporary
/// files and then end the process by the same signal, so that its parent
/// sees the usual status. Signals that the process was started with ignored
/// stay ignored. Call once, early.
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

/// What a temporary folder holds, as its writer made it, so that a signal
/// handler can remove it without reading the folder, which is not safe
/// there: the names of its entries, relative to it, in the order they were
/// made. The writer adds each entry before making it.
class TemporaryFolderContents {
 public:
  void Add(std::string name, bool is_folder);
  /// Forgets every entry; only once the folder is no longer registered.
  void Clear();
  /// Removes every entry, the last made first, from the folder open as
  /// `folder_fd`: only calls that are safe in a signal handler.
  void RemoveFrom(int folder_fd) const;

 private:
  struct Entry {
    std::string name;
    bool is_folder;
  };
  std::vector<Entry> entries_;
  // Entries the handler may read: set after each is complete; the list only
  // moves in memory while signals are held.
  volatile std::sig_atomic_t ready_ = 0;
};

/// Registers the temporary folder at `path` and its `contents` (which must
/// outlive the registration) for removal on those signals, as
/// RegisterTemporaryFile does for a file.
int RegisterTemporaryFolder(const char* path,
                            const TemporaryFolderContents* contents);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_TEMPORARY_FILES_H_
