// The command line on arguments from the input (separated by zero bytes),
// run inside a scratch folder that holds a clean and a damaged note. Names
// lose their slashes and "." and ".." are renamed, so nothing outside the
// folder can be named. Checked: the exit status is one of those the help
// text lists; a usage error, a run that goes to the window program and
// every info command leave the folder as it was. The folder is put back
// after every run.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "fuzz/targets/fuzz_target.h"
#include "fuzz/targets/note_bytes.h"
#include "model/note.h"

namespace fs = std::filesystem;

namespace {

using Folder = std::map<std::string, std::string>;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Long and thin, so that a PNG export at any zoom it accepts stays small:
// at most 16384 x 1 pixels.
std::vector<std::uint8_t> ThinNote() {
  Note note;
  note.BeginStroke(Point{0, 0}, PenStyle{1, 0x800000, 0});
  note.AddPointToLast(Point{100000, 0});
  note.m_nPaper = 1;
  return StoreNoteBytes(note);
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "scrivlet-cli-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) FuzzFail("no scratch folder");
    m_path = pattern;
    const std::vector<std::uint8_t> clean = ThinNote();
    std::vector<std::uint8_t> damaged = clean;
    damaged.insert(damaged.end() - 1, 200);  // a tag without a meaning
    damaged.pop_back();                      // and no end tag
    m_seeds["note.qin"] = std::string(clean.begin(), clean.end());
    m_seeds["damaged.qin"] = std::string(damaged.begin(), damaged.end());
    Restore();
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }

  const fs::path& Path() const { return m_path; }

  // Puts the seeds back and removes everything else; true when anything had
  // changed.
  bool Restore() {
    bool changed = false;
    for (const auto& entry : fs::directory_iterator(m_path)) {
      const std::string name = entry.path().filename().string();
      if (m_seeds.count(name) == 0) {
        fs::remove_all(entry.path());
        changed = true;
      }
    }
    for (const auto& [name, bytes] : m_seeds) {
      if (ReadFile(m_path / name) == bytes) continue;
      WriteFile(m_path / name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      changed = true;
    }
    return changed;
  }

 private:
  fs::path m_path;
  Folder m_seeds;
};

// Runs with the scratch folder as working folder and standard output
// thrown away; the program's messages on stderr go there too, while the
// sanitizers, which write to the descriptor, still report.
class CommandScope {
 public:
  explicit CommandScope(const fs::path& folder) {
    m_cwd = ::open(".", O_RDONLY | O_DIRECTORY);
    m_null = std::fopen("/dev/null", "w");
    if (m_cwd < 0 || m_null == nullptr || ::chdir(folder.c_str()) != 0) FuzzFail("cannot enter the scratch folder");
    std::fflush(stdout);
    m_stdout = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(m_null), STDOUT_FILENO);
    m_stderr = stderr;
    stderr = m_null;
  }
  ~CommandScope() {
    std::fflush(stdout);
    ::dup2(m_stdout, STDOUT_FILENO);
    ::close(m_stdout);
    stderr = m_stderr;
    std::fclose(m_null);
    if (::fchdir(m_cwd) != 0) std::abort();
    ::close(m_cwd);
  }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  int m_cwd = -1;
  int m_stdout = -1;
  std::FILE* m_null = nullptr;
  std::FILE* m_stderr = nullptr;
};

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"scrivlet"};
  std::string current;
  for (std::size_t i = 0; i < size && args.size() < 16; ++i) {
    if (data[i] != 0) {
      current.push_back(data[i] == '/' ? '_' : char(data[i]));
      continue;
    }
    args.push_back(current);
    current.clear();
  }
  if (!current.empty() && args.size() < 16) args.push_back(current);
  for (std::string& a : args)
    if (a == "." || a == "..") a = "dot";
  return args;
}

}  // namespace

void FuzzCommandLine(const std::uint8_t* data, std::size_t size) {
  static ScratchFolder folder;
  std::vector<std::string> args = Arguments(data, size);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::optional<int> status;
  {
    CommandScope scope(folder.Path());
    status = RunCommandLine(int(args.size()), argv.data());
  }
  const bool changed = folder.Restore();
  FuzzCheck(!status || (*status >= 0 && *status <= 3), "an exit status the help does not list");
  FuzzCheck(!changed || (status && *status != 2), "a usage error changes files");
  FuzzCheck(!changed || status, "arguments for the window program change files");
  FuzzCheck(!changed || args.size() < 2 || args[1] != "info", "info changes files");
}
