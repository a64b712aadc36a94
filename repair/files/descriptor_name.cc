#include "repair/files/descriptor_name.h"

#include <unistd.h>

#include <charconv>
#include <climits>
#include <string>
#include <string_view>
#include <system_error>

namespace repair {

namespace {

// The descriptor of a name that is one by its words alone.
std::optional<int> DescriptorOfName(const std::filesystem::path& path) {
  const std::string name = path.lexically_normal().string();
  if (name == "/dev/stdin") return 0;
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (name.size() <= folder.size() || name.compare(0, folder.size(), folder) != 0) {
      continue;
    }
    const char* first = name.data() + folder.size();
    const char* last = name.data() + name.size();
    int fd = -1;
    const auto [end, error] = std::from_chars(first, last, fd);
    if (error == std::errc() && end == last && fd >= 0) return fd;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> DescriptorNamedBy(const std::filesystem::path& path) {
  // Through links, each read by hand: following them to the end would land
  // in what the descriptor is open on (a terminal, a pipe, a file).
  std::filesystem::path at = path;
  for (int hops = 0; hops < 40; ++hops) {
    if (const std::optional<int> fd = DescriptorOfName(at)) return fd;
    char link[PATH_MAX];
    const ssize_t size = ::readlink(at.c_str(), link, sizeof link);
    if (size <= 0 || static_cast<size_t>(size) == sizeof link) return std::nullopt;
    const std::filesystem::path leads_to(std::string(link, static_cast<size_t>(size)));
    at = leads_to.is_absolute() ? leads_to : at.parent_path() / leads_to;
  }
  return std::nullopt;
}

}  // namespace repair
