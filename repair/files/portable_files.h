// The few file operations whose best form differs between systems: each has
// a form for Linux, one for macOS, and a portable one for the BSDs and the
// rest, chosen at build time. QUILLMEND_PORTABLE_FILES builds the portable
// forms everywhere, so that they are tested on Linux too.

#ifndef QUILLMEND_REPAIR_FILES_PORTABLE_FILES_H_
#define QUILLMEND_REPAIR_FILES_PORTABLE_FILES_H_

#include <cstddef>

namespace repair {

/// Moves `from` to `to` unless `to` exists (then fails with EEXIST), with no
/// moment at which a file created at `to` by someone else could be
/// replaced. On file systems without a no-replace rename or hard links, the
/// name is first reserved with an exclusive create and then replaced by
/// `from`; callers block the signals that remove unfinished copies around
/// the call, so that the placeholder cannot be left behind. 0 or -1 and
/// errno, as rename().
int RenameNoReplace(const char* from, const char* to);

/// Flushes a file's data and size to the disk itself, past the drive's own
/// cache where the system leaves it there (macOS). 0 or -1 and errno.
int SyncFile(int fd);

/// Flushes a folder's entries, so that a rename into it survives a power
/// cut. File systems that cannot sync a folder are taken as done.
/// 0 or -1 and errno.
int SyncFolder(const char* folder);

/// Moves the folder `from` to `to` unless something exists at `to` (then
/// fails with EEXIST), as RenameNoReplace does for files. Where the system
/// has no such rename, `to` is reserved as an empty folder and `from`
/// renamed over it. 0 or -1 and errno.
int RenameFolderNoReplace(const char* from, const char* to);

/// Swaps what the names `a` and `b` lead to in one step, where the system
/// can (Linux, macOS). Elsewhere, or on file systems that cannot, fails with
/// ENOTSUP and changes nothing. 0 or -1 and errno.
int ExchangeNames(const char* a, const char* b);

/// Opens the folder `folder` only to make and remove entries in it by its
/// descriptor (openat, mkdirat, unlinkat): where the system can (O_PATH,
/// O_SEARCH), without the permission to read it that a folder one may
/// write into need not give. The descriptor, or -1 and errno.
int OpenFolderForEntries(const char* folder);

/// Syncs a file or folder just written as part of a tree. Where the whole
/// tree is synced at once by SyncTree (Linux), this does nothing: a file's
/// own sync costs a journal commit each. 0 or -1 and errno.
int SyncTreeMember(int fd);

/// Finishes syncing a tree written on the file system of `fd`, after
/// SyncTreeMember for each of its members: everything written there on
/// Linux (syncfs), the drive's cache on macOS. 0 or -1 and errno.
int SyncTree(int fd);

/// Copies `size` bytes of `from` (at its start; fewer if it ends first) to
/// `to` (at its end), in the kernel where it can. The bytes copied, or -1
/// and errno.
long long CopyFileBytes(int from, int to, long long size);

/// Gives the file or folder open as `to` every extended attribute of the
/// one open as `from` (Finder's tags, a desktop's user.xdg.* ones): Linux's
/// and macOS's *xattr calls, the BSDs' extattr_* ones (user and system
/// namespaces); nothing where the system has none. An attribute that cannot
/// be read or may not be set (another user's namespace, a file system
/// without them) is left out: the copy keeps what the process may give it.
void CopyExtendedAttributes(int from, int to);

/// Maps `size` bytes of `fd` read-only, asking the system to read them in
/// ahead; nullptr and errno on failure.
const char* MapForReading(int fd, size_t size);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_PORTABLE_FILES_H_
