#include "repair/files/temporary_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "repair/files/atomic_folder.h"
#include "temp_dir.h"

// Each case runs in a child process (a death test) that installs the
// handlers and ends by the signal; the test then reads what the child left.

namespace repair {
namespace {

using test::TempDir;

bool AnyName(std::string_view) { return true; }

void Touch(const std::filesystem::path& file) { std::ofstream{file}; }

// The writing thread holds the signals, as it does from making a copy to
// registering it, and a thread that it started before, with the signals
// open, takes one. The signal must wait for the writing thread: the copy is
// still there until the signals are released, and only then removed.
void TakeASignalOnAnotherThreadWhileHeld(const std::filesystem::path& folder) {
  RemoveTemporaryFilesOnSignals();
  const std::filesystem::path copy = folder / ".copy.unfinished";
  std::atomic<bool> holding = false;
  std::thread taker([&holding] {
    while (!holding.load()) std::this_thread::yield();
    std::raise(SIGTERM);
  });
  {
    SignalsHeld held;
    Touch(copy);
    RegisterTemporaryFile(copy.c_str());
    holding = true;
    taker.join();
    if (std::filesystem::exists(copy)) Touch(folder / "held to the end");
  }
  std::_Exit(0);  // not reached: the signal ends the process on release
}

TEST(TemporaryFilesDeathTest, ASignalTakenByAnotherThreadWaitsWhileHeld) {
  TempDir dir;
  EXPECT_EXIT(TakeASignalOnAnotherThreadWhileHeld(dir.path()),
              testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(dir.Listing(), "held to the end\n");
}

// A package's copy grows by folders and files while another thread takes a
// signal: whenever it comes, the copy goes whole, with every entry made
// before the end.
void SignalWhileAPackageGrows(const std::filesystem::path& folder) {
  RemoveTemporaryFilesOnSignals();
  AtomicFolder copy(AnyName);
  if (!copy.Create(folder / "Copy.glyphspackage", false, 0755).ok())
    std::_Exit(2);
  std::atomic<int> made = 0;
  std::thread taker([&made] {
    while (made.load() < 1000) std::this_thread::yield();
    std::raise(SIGTERM);
  });
  for (int i = 0; i < 1000000; ++i) {
    const std::string glyphs = "glyphs" + std::to_string(i);
    int fd = -1;
    if (!copy.MakeFolder(glyphs, {0755}).ok() ||
        !copy.CreateFile(glyphs + "/a.glyph", &fd).ok() ||
        !copy.FinishFile(glyphs + "/a.glyph", fd, {0644}).ok()) {
      std::_Exit(2);
    }
    ++made;
  }
  taker.join();
  std::_Exit(0);  // not reached
}

TEST(TemporaryFilesDeathTest, ASignalWhileAPackageGrowsRemovesItWhole) {
  TempDir dir;
  EXPECT_EXIT(SignalWhileAPackageGrows(dir.path()),
              testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(dir.Listing(), "");
}

}  // namespace
}  // namespace repair
