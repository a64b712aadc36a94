// quillmend-cli: repairs Glyphs documents from the command line, for scripts
// and batches. It links the repair library only: no GUI, no display.

#include <cstdio>
#include <string>

#include "cli/command_line_host.h"
#include "cli/options.h"
#include "cli/split_list.h"
#include "quillmend_version.h"
#include "repair/document/fix.h"
#include "repair/files/standard_descriptors.h"
#include "repair/files/temporary_files.h"

using cli::CommandLineHost;
using cli::IsStandardStream;

int main(int argc, char** argv) {
  // No file of ours may ever get the number of a closed standard stream.
  if (!repair::OpenStandardDescriptors()) return cli::kExitFailed;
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
    // A list split over several runs takes each package once.
    const std::vector<std::filesystem::path> documents =
        options->split_list ? cli::TakeFromSplitList(options->documents, options->arguments)
                            : options->documents;
    // Every document of the batch, before any is read, so that no copy
    // replaces one of them, whichever comes first.
    repair::BatchGuard guard;
    for (const std::filesystem::path& document : documents) {
      if (IsStandardStream(document)) {
        guard.AddStandardInput();
      } else {
        guard.AddDocument(document);
      }
    }
    for (const std::filesystem::path& document : documents) {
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
