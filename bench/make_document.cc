// quillmend-make-document: writes a realistic damaged document of a chosen
// size for the comparison script (bench/compare.sh), the same bytes for the
// same options.
//
//   quillmend-make-document [--damaged PERCENT] [--seed N] [--single-run]
//                           SIZE OUT.glyphs
//   quillmend-make-document --package [--damaged PERCENT] [--seed N]
//                           SIZE OUT.glyphspackage
//
// SIZE is in bytes, or with a K, M or G suffix (powers of 1024).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/document_generator.h"
#include "repair/pass/byte_sink.h"

namespace {

constexpr const char* kProgram = "quillmend-make-document";

// Records any short write; main checks failed() together with fclose, since buffered data may
// first fail to reach the file when it is closed.
class FileSink : public repair::ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void Write(std::string_view bytes) override {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
      failed_ = true;
    }
  }
  bool failed() const { return failed_; }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

// Decimal with at most one upper-case suffix K, M or G: "4M" gives 4 << 20 = 4194304, while "4m",
// "4MB" or an empty string are refused.
bool ParseSize(const char* text, size_t* size) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || end == text) return false;
  int shift = 0;
  if (*end == 'K') shift = 10;
  if (*end == 'M') shift = 20;
  if (*end == 'G') shift = 30;
  if (shift != 0) ++end;
  if (*end != '\0') return false;
  *size = static_cast<size_t>(value) << shift;
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: %s [--damaged PERCENT] [--seed N] [--raw] [--single-run | --package] "
               "SIZE OUT\n",
               kProgram);
  // 64 is the usual exit status for a usage error.
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  repair_bench::DocumentOptions options;
  bool single_run = false;
  bool package = false;
  int arg = 1;
  // Options come before the operands; the first argument not starting with '-' ends them.
  for (; arg < argc && argv[arg][0] == '-'; ++arg) {
    const std::string flag = argv[arg];
    if (flag == "--single-run") {
      single_run = true;
    } else if (flag == "--package") {
      package = true;
    } else if (flag == "--raw") {
      options.raw = true;
    } else if (flag == "--damaged" && arg + 1 < argc) {
      // atoi gives 0 for text that is not a number, so such a value means no damage.
      options.damaged_percent = std::atoi(argv[++arg]);
      if (options.damaged_percent < 0 || options.damaged_percent > 100) {
        return Usage();
      }
    } else if (flag == "--seed" && arg + 1 < argc) {
      // A seed that is not a number likewise becomes 0.
      options.seed = std::strtoull(argv[++arg], nullptr, 10);
    } else {
      return Usage();
    }
  }
  if (argc - arg != 2 || !ParseSize(argv[arg], &options.size)) return Usage();
  const char* path = argv[arg + 1];
  // --package wins over --single-run; --raw changes nothing for a single run, which stays escaped,
  // or for a package, which is always raw.
  if (package) {
    if (repair_bench::WritePackage(options, path)) return 0;
    std::fprintf(stderr, "%s: %s: cannot write\n", kProgram, path);
    return 2;
  }
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, path, std::strerror(errno));
    return 2;
  }
  FileSink sink(file);
  if (single_run) {
    repair_bench::WriteSingleRunDocument(options.size, options.seed, &sink);
  } else {
    repair_bench::WriteDocument(options, &sink);
  }
  // fclose runs first so the file is closed in every case; only then are the sink's short writes
  // checked.
  if (std::fclose(file) != 0 || sink.failed()) {
    std::fprintf(stderr, "%s: %s: cannot write\n", kProgram, path);
    return 2;
  }
  return 0;
}
