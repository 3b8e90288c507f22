// Exports as the user waits for them, whole processes: our command line
// alone, beside Xournal++ exporting the same strokes from its own format, and
// beside rsvg-convert drawing our SVG of the same page. Paired runs
// alternate, ours then the peer's, and the ratio is taken pair by pair, so
// that the machine's drift between runs does not enter it. A peer that is
// not installed skips. Xournal++ exports without a display.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/paired_runs.h"
#include "peer_notes.h"

namespace {

// In memory where the system has such a folder: our exports go through the
// safe writer, whose flush to a disk shared with other work can take
// hundreds of milliseconds that tell nothing about either program.
std::string Folder() {
  std::error_code ec;
  const std::filesystem::path shm = "/dev/shm";
  const std::filesystem::path base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
  return (base / "scrivlet-peer-bench").string();
}

const PeerFiles& Dense() {
  static const PeerFiles files = WriteDensePage(Folder());
  return files;
}

const PeerFiles& Handwriting() {
  static const PeerFiles files = WriteHandwritingPage(Folder());
  return files;
}

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string all = path;
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t end = std::min(all.find(':', start), all.size());
    if (access((all.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Wall milliseconds from fork to the reaped child; negative when it failed.
double RunMs(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double FileBytes(const std::string& path) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(path, ec);
  return ec ? -1 : double(n);
}

struct Pairing {
  std::vector<std::string> ours;
  std::string oursOut;
  std::vector<std::string> peer;  // empty: ours alone
  std::string peerOut;
};

void RunPairs(benchmark::State& state, const Pairing& p) {
  const bool paired = !p.peer.empty();
  if (paired && !OnPath(p.peer[0])) {
    state.SkipWithError((p.peer[0] + " is not installed").c_str());
    return;
  }
  // Once each before counting: files and libraries in the page cache.
  if (RunMs(p.ours) < 0 || (paired && RunMs(p.peer) < 0)) {
    state.SkipWithError("a warm-up run failed");
    return;
  }
  PairedRuns runs;
  for (auto _ : state) {
    const double a = RunMs(p.ours), b = paired ? RunMs(p.peer) : 0;
    if (a < 0 || b < 0) {
      state.SkipWithError("a run failed");
      return;
    }
    state.SetIterationTime(a / 1000.0);
    runs.Add(a, b);
  }
  state.counters["ours_ms"] = Median(runs.a);
  state.counters["ours_bytes"] = FileBytes(p.oursOut);
  if (!paired) return;
  state.counters["peer_ms"] = Median(runs.b);
  state.counters["x_faster"] = Median(runs.ratio);
  state.counters["peer_bytes"] = FileBytes(p.peerOut);
}

std::string Out(const std::string& name) { return Folder() + "/" + name; }

void BM_PngDense(benchmark::State& state) {
  const PeerFiles& f = Dense();
  RunPairs(state, {{SCRIVLET_PROGRAM, "export", f.qin, "--format", "png", "-o", Out("ours-dense.png")},
                   Out("ours-dense.png"),
                   {"rsvg-convert", f.svg, "-o", Out("rsvg-dense.png")},
                   Out("rsvg-dense.png")});
}
BENCHMARK(BM_PngDense)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_PngHandwriting(benchmark::State& state) {
  const PeerFiles& f = Handwriting();
  RunPairs(state, {{SCRIVLET_PROGRAM, "export", f.qin, "--format", "png", "-o", Out("ours-handwriting.png")},
                   Out("ours-handwriting.png"),
                   {"rsvg-convert", f.svg, "-o", Out("rsvg-handwriting.png")},
                   Out("rsvg-handwriting.png")});
}
BENCHMARK(BM_PngHandwriting)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Xournal++ at 96 dpi: an image as many pixels wide and high as ours, since
// the document gives a note unit as 0.75 pt.
void PngVsXournal(benchmark::State& state, const PeerFiles& f, const std::string& name) {
  RunPairs(state, {{SCRIVLET_PROGRAM, "export", f.qin, "--format", "png", "-o", Out("ours-" + name + ".png")},
                   Out("ours-" + name + ".png"),
                   {"xournalpp", "--create-img=" + Out("xournal-" + name + ".png"), "--export-png-dpi=96", f.xopp},
                   Out("xournal-" + name + ".png")});
}
void BM_PngDenseVsXournal(benchmark::State& state) { PngVsXournal(state, Dense(), "dense"); }
void BM_PngHandwritingVsXournal(benchmark::State& state) { PngVsXournal(state, Handwriting(), "handwriting"); }
BENCHMARK(BM_PngDenseVsXournal)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngHandwritingVsXournal)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Our SVG leaves the paper out unless asked; Xournal++ is told to do the same.
void SvgVsXournal(benchmark::State& state, const PeerFiles& f, const std::string& name) {
  RunPairs(state, {{SCRIVLET_PROGRAM, "export", f.qin, "-o", Out("ours-" + name + ".svg")},
                   Out("ours-" + name + ".svg"),
                   {"xournalpp", "--create-img=" + Out("xournal-" + name + ".svg"), "--export-no-background",
                    "--export-no-ruling", f.xopp},
                   Out("xournal-" + name + ".svg")});
}
void BM_SvgDenseVsXournal(benchmark::State& state) { SvgVsXournal(state, Dense(), "dense"); }
void BM_SvgHandwritingVsXournal(benchmark::State& state) { SvgVsXournal(state, Handwriting(), "handwriting"); }
BENCHMARK(BM_SvgDenseVsXournal)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgHandwritingVsXournal)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Both PDFs with the paper: its colour as the ground and the ruling as lines.
void PdfVsXournal(benchmark::State& state, const PeerFiles& f, const std::string& name) {
  RunPairs(state, {{SCRIVLET_PROGRAM, "export", f.qin, "-o", Out("ours-" + name + ".pdf")},
                   Out("ours-" + name + ".pdf"),
                   {"xournalpp", "--create-pdf=" + Out("xournal-" + name + ".pdf"), f.xopp},
                   Out("xournal-" + name + ".pdf")});
}
void BM_PdfDenseVsXournal(benchmark::State& state) { PdfVsXournal(state, Dense(), "dense"); }
void BM_PdfHandwritingVsXournal(benchmark::State& state) { PdfVsXournal(state, Handwriting(), "handwriting"); }
BENCHMARK(BM_PdfDenseVsXournal)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfHandwritingVsXournal)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The SVG alone, timed also where no peer is installed.
void BM_SvgDense(benchmark::State& state) {
  const PeerFiles& f = Dense();
  RunPairs(state, {{SCRIVLET_PROGRAM, "export", f.qin, "-o", Out("ours-dense.svg")}, Out("ours-dense.svg"), {}, {}});
}
BENCHMARK(BM_SvgDense)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
