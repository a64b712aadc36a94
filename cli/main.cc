// quillmend-cli: repairs Glyphs documents from the command line, for scripts
// and batches. It links the repair library only: no GUI, no display.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/command_line_host.h"
#include "cli/options.h"
#include "quillmend_version.h"
#include "repair/document/fix.h"
#include "repair/files/temporary_files.h"

namespace {

using cli::CommandLineHost;
using cli::IsStandardStream;

// Every document of the batch, before any is read, so that no copy replaces
// one of them, whichever comes first.
repair::BatchGuard GuardDocuments(const cli::Options& options) {
  repair::BatchGuard guard;
  for (const std::filesystem::path& document : options.documents) {
    if (!IsStandardStream(document)) {
      guard.AddDocument(document);
      continue;
    }
    struct stat input;
    if (::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode)) {
      guard.AddDocument(repair::FileIdentity::Of(input));
    }
  }
  return guard;
}

}  // namespace

int main(int argc, char** argv) {
  repair::RemoveTemporaryFilesOnSignals();
  std::string error;
  const std::optional<cli::Options> options =
      cli::ParseOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr,
                 "quillmend-cli: %s\n"
                 "Try 'quillmend-cli --help' for more information.\n",
                 error.c_str());
    return cli::kExitUsage;
  }
  CommandLineHost host(*options);
  if (options->help) {
    std::fputs(cli::UsageText().c_str(), stdout);
  } else if (options->version) {
    std::printf("quillmend-cli %s\n", QUILLMEND_VERSION);
  } else {
    repair::BatchGuard guard = GuardDocuments(*options);
    for (const std::filesystem::path& document : options->documents) {
      host.Begin(document);
      if (IsStandardStream(document)) {
        repair::FixStandardInput(document, host, &guard);
      } else {
        repair::Fix(document, host, &guard);
      }
    }
  }
  host.Finish();
  return host.exit_status();
}
