// Start-up of the command line: `scrivlet info` on an empty note, whole
// processes, beside a program that does nothing (/bin/true), which is the
// least any command can cost.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/note.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"

extern char** environ;

namespace {

std::string EmptyNote() {
  const auto folder = std::filesystem::temp_directory_path() / "scrivlet-cli-start-bench";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "empty.qin").string();
  Note note;
  CFile out(path, CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&out, CArchive::store);
  note.Store(ar, 3);
  ar.Close();
  out.Close();
  return path;
}

// Runs the command with its output thrown away; its exit status.
int Run(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RunEach(benchmark::State& state, const std::vector<std::string>& words) {
  for (auto _ : state) {
    if (Run(words) != 0) {
      state.SkipWithError("the command failed");
      return;
    }
  }
}

void BM_NothingProgram(benchmark::State& state) { RunEach(state, {"/bin/true"}); }
BENCHMARK(BM_NothingProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InfoOnAnEmptyNote(benchmark::State& state) {
  RunEach(state, {SCRIVLET_PROGRAM, "info", EmptyNote()});
}
BENCHMARK(BM_InfoOnAnEmptyNote)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
