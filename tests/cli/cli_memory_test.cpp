// The command line when memory runs out while a note loads: a report and
// exit status 1, not an abort.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "allocation_limit.h"
#include "app/cli/command_line.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the command line in this process with its standard error in a file.
int RunCapturingErrors(std::vector<std::string> words, std::string& err) {
  const fs::path file = fs::temp_directory_path() / ("scrivlet-cli-mem-" + std::to_string(::getpid()) + ".err");
  // Flushed before the descriptor is swapped, so that text printed earlier does not end up in the
  // captured file.
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // No value means that the window program should run; -1 then differs from both statuses the test
  // expects.
  const int status = RunCommandLine(int(words.size()), argv.data()).value_or(-1);
  // Flushed again before the old descriptor returns, or buffered text would miss the file that is
  // read next.
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  err = Slurp(file);
  fs::remove(file);
  return status;
}

TEST(CliMemory, RunningOutWhileLoadingIsReportedAndExitsOne) {
  const std::string bytes = NoteBiggerInMemoryThanOnDisk();
  const fs::path note = fs::temp_directory_path() / ("scrivlet-cli-mem-" + std::to_string(::getpid()) + ".qin");
  // The unnamed stream closes at the end of this statement, so the whole note is on disk before it
  // is loaded.
  std::ofstream(note, std::ios::binary) << bytes;

  std::string err;
  const std::string out = note.string() + ".out";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"scrivlet", "info", note.string()},
           {"scrivlet", "export", note.string(), "-o", out, "--format", "svg"},
           {"scrivlet", "upgrade", note.string(), "-o", out}}) {
    SCOPED_TRACE(args[1]);
    int status = 0;
    {
      // The limit lives only in this block, so the comparisons after it have memory for their own
      // strings.
      AllocationLimit limit(1 << 20);
      status = RunCapturingErrors(args, err);
      // Shows that an allocation really was refused; exit status 1 alone could have another cause.
      EXPECT_GT(AllocationLimit::Refusals(), 0u);
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "scrivlet: Not enough memory to load '" + note.string() + "'\n");
    // For export and upgrade this also checks that a failed load creates no output file.
    EXPECT_FALSE(fs::exists(out));
  }
  EXPECT_EQ(Slurp(note), bytes);
  // With room enough, the same note loads.
  EXPECT_EQ(RunCapturingErrors({"scrivlet", "info", note.string()}, err), 0);
  EXPECT_EQ(err, "");
  fs::remove(note);
}

}  // namespace
