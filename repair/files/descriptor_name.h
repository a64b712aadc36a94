// Names that stand for an open descriptor of the process rather than for a
// file: /dev/stdout, /dev/stderr, /dev/stdin, /dev/fd/N and /proc/self/fd/N,
// or a link that leads to one of them (on Linux /dev/stdout is a link to
// /proc/self/fd/1). A copy sent to such a name goes to that stream; the name
// itself, a link of the system's, is never replaced by a file.

#ifndef QUILLMEND_REPAIR_FILES_DESCRIPTOR_NAME_H_
#define QUILLMEND_REPAIR_FILES_DESCRIPTOR_NAME_H_

#include <filesystem>
#include <optional>

namespace repair {

/// The descriptor that `path` names, or nullopt for a name of a file.
std::optional<int> DescriptorNamedBy(const std::filesystem::path& path);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_FILES_DESCRIPTOR_NAME_H_
