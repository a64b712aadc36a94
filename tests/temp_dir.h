// A fresh folder for one test, removed with everything in it afterwards.

#ifndef QUILLMEND_TESTS_TEMP_DIR_H_
#define QUILLMEND_TESTS_TEMP_DIR_H_

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace repair::test {

// Owns one folder made by mkdtemp under the system temporary directory; destruction removes the
// folder with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string name =
        (std::filesystem::temp_directory_path() / "quillmend-test-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX of the buffer in place and returns that buffer, so it
    // is given a writable copy that ends in those six characters.
    path_ = mkdtemp(name.data());
  }
  ~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

  std::filesystem::path Write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    // Binary mode writes the bytes unchanged, and a file that already has this name is truncated.
    std::ofstream(file, std::ios::binary).write(bytes.data(),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  /// Names in the folder, sorted, one per line.
  std::string Listing() const {
    std::set<std::string> sorted;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      sorted.insert(entry.path().filename().string());
    }
    std::string names;
    for (const std::string& name : sorted) names += name + "\n";
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace repair::test

#endif  // QUILLMEND_TESTS_TEMP_DIR_H_
