// A list of files split over several runs of the command line. pre-commit
// and xargs hand a command at most so many names a run (pre-commit 128 KiB),
// one run after another, each started by the same process; a package whose
// files changed comes as those files, and so may come to several runs
// (--whole-packages takes each file as its package). The runs then keep a
// record, shared by the runs of that one parent process and of the same
// options: the first run that is given a package takes it, and the later
// runs leave it.
//
// The record is a file per parent, in a folder of the user's own under
// TMPDIR (or /tmp), named after the parent's process ID and holding when
// that process started (and, on Linux, which boot it was), so that a later
// process given the same ID starts a record of its own. Where anything of
// this cannot be had or trusted, every run takes every package: a package
// is then checked twice rather than not at all.

#ifndef QUILLMEND_CLI_SPLIT_LIST_H_
#define QUILLMEND_CLI_SPLIT_LIST_H_

#include <filesystem>
#include <string>
#include <vector>

namespace cli {

/// `documents` less the packages that an earlier run of the same parent
/// process, given the same `options` (every argument that is not a
/// document), took; the packages kept are recorded as taken, before any of
/// them is read. Documents that are no packages are all kept.
std::vector<std::filesystem::path> TakeFromSplitList(
    const std::vector<std::filesystem::path>& documents, const std::string& options);

}  // namespace cli

#endif  // QUILLMEND_CLI_SPLIT_LIST_H_
