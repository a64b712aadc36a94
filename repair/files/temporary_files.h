// Unfinished copies are hidden temporary files (or folders, for packages)
// until they are renamed into place. When a signal ends the process (Ctrl-C
// or Ctrl-\, a closed terminal, kill, a broken pipe, the file size limit, a
// timer, any other signal whose default is to end it), they are removed
// first, so that only SIGKILL, a fault of the process itself or a power cut
// can leave one behind.
//
// The removal runs on one thread only, the one that writes the copies: a
// copy and its registration come and go together there while the signals
// are held (SignalsHeld), and the removal must run neither in the middle of
// that nor at the same time on another thread. So a program with threads
// installs the handlers before its first thread starts, and starts its
// threads with the signals held, so that they never take one; a thread
// that takes one all the same passes it on to the writing thread, where it
// waits while the signals are held.

#ifndef QUILLMEND_REPAIR_FILES_TEMPORARY_FILES_H_
#define QUILLMEND_REPAIR_FILES_TEMPORARY_FILES_H_

#include <atomic>
#include <csignal>
#include <string>

namespace repair {

/// Installs handlers for those signals that remove the registered temporary
/// files and then end the process by the same signal, so that its parent
/// sees the usual status. Signals that the process was started with ignored
/// stay ignored. The calling thread is the one that writes copies and
/// removes them: call it early in main(), before any other thread starts,
/// or, in a program that writes its copies on a thread of their own, on
/// that thread, while the threads started before it hold the signals (or
/// pass them on, as any thread but the writing one does). Called again, on
/// another thread, it hands that role over (the handlers stay): only once
/// the thread that had it writes no more, and while it still lives (a
/// thread that has ended, and been joined, can no longer be passed a
/// signal): join it only after this call.
void RemoveTemporaryFilesOnSignals();

/// Keeps those signals waiting on this thread while it lives, so that a
/// file and its registration come and go together. Threads started while
/// it lives keep them blocked for good.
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
/// registered and unregistered on the thread that installed the handlers,
/// with the signals held from making the file to registering it and from
/// removing or renaming it to unregistering it.
int RegisterTemporaryFile(const char* path);
void UnregisterTemporaryFile(int registration);

/// What a temporary folder holds, as its writer made it, so that a signal
/// handler can remove it without reading the folder, which is not safe
/// there: the names of its entries, relative to it, in the order they were
/// made. The writer adds each entry before making it.
class TemporaryFolderContents {
 public:
  TemporaryFolderContents() = default;
  ~TemporaryFolderContents();
  TemporaryFolderContents(const TemporaryFolderContents&) = delete;
  TemporaryFolderContents& operator=(const TemporaryFolderContents&) = delete;

  void Add(std::string name, bool is_folder);
  /// Forgets every entry; only once the folder is no longer registered.
  void Clear();
  /// Removes every entry, the last made first, from the folder open as
  /// `folder_fd`: only calls that are safe in a signal handler.
  void RemoveFrom(int folder_fd) const;

 private:
  // Each entry is made once and never moves, and points to the one made
  // before it; the newest is published last. A handler that comes between
  // any two instructions of Add reads a whole list, the entry being added
  // or not, and nothing it reads is ever moved or freed under it.
  struct Entry {
    std::string name;
    bool is_folder;
    const Entry* previous;
  };
  std::atomic<const Entry*> newest_{nullptr};
};

/// Registers the temporary folder at `path` and its `contents` (which must
/// outlive the registration) for removal on those signals, as
/// RegisterTemporaryFile does for a file.
int RegisterTemporaryFolder(const char* path,
                            const TemporaryFolderContents* contents);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_TEMPORARY_FILES_H_
