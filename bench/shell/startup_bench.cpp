// Start-up of the window program to the first paint of its note view, with a
// new note and with the dense page opened from a file, and the memory the
// idle program holds, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "bench/support/paired_runs.h"
#include "peer_notes.h"
#include "program_run.h"

namespace {

std::string ScratchFolder() {
  const auto folder = std::filesystem::temp_directory_path() / "scrivlet-startup-bench";
  std::filesystem::create_directories(folder);
  return folder.string();
}

// state.range(0): 0 a new empty note, 1 the dense page (2,000 strokes of 100
// points) opened from its file.
void BM_StartToFirstPaint(benchmark::State& state) {
  const std::string folder = ScratchFolder();
  std::vector<std::string> args;
  if (state.range(0) != 0) args.push_back(WriteDensePage(folder).qin);
  double cpuMs = 0;
  for (auto _ : state) {
    ProgramRun run = StartProgram(SCRIVLET_PROGRAM, folder, args);
    if (!WaitForFirstPaint(run)) {
      StopProgram(run);
      state.SkipWithError("the program ended before its first paint");
      return;
    }
    state.PauseTiming();
    cpuMs += StopProgram(run);
    state.ResumeTiming();
  }
  // Processor time of the program up to its end right after the paint: on a
  // busy machine a steadier figure than the wall time.
  state.counters["cpu_ms"] = state.iterations() > 0 ? cpuMs / double(state.iterations()) : 0.0;
  state.SetLabel(state.range(0) != 0 ? "dense note" : "new note");
}
BENCHMARK(BM_StartToFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// Wall milliseconds from the start to the first paint; negative when the
// program ended before it painted.
double TimedFirstPaint(const std::string& folder, const std::vector<std::string>& args) {
  const auto t0 = std::chrono::steady_clock::now();
  ProgramRun run = StartProgram(SCRIVLET_PROGRAM, folder, args);
  const bool painted = WaitForFirstPaint(run);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  StopProgram(run);
  return painted ? ms : -1;
}

// The dense note against a new one in turn, new then dense, and the ratio
// taken pair by pair, so that the machine's drift between runs does not
// enter it.
void BM_FirstPaintDenseAgainstNew(benchmark::State& state) {
  const std::string folder = ScratchFolder();
  const std::vector<std::string> dense{WriteDensePage(folder).qin};
  PairedRuns runs;
  for (auto _ : state) {
    const double a = TimedFirstPaint(folder, {}), b = TimedFirstPaint(folder, dense);
    if (a < 0 || b < 0) {
      state.SkipWithError("the program ended before its first paint");
      return;
    }
    state.SetIterationTime(b / 1000.0);
    runs.Add(a, b);
  }
  state.counters["new_ms"] = Median(runs.a);
  state.counters["dense_ms"] = Median(runs.b);
  state.counters["dense_over_new"] = Median(runs.ratio);
}
BENCHMARK(BM_FirstPaintDenseAgainstNew)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// One idle second after the first paint, so the timers have ticked and the
// figure is what the program keeps, not a start-up transient.
void BM_IdlePeakResident(benchmark::State& state) {
  const std::string folder = ScratchFolder();
  long peakKb = 0;
  for (auto _ : state) {
    ProgramRun run = StartProgram(SCRIVLET_PROGRAM, folder);
    if (!WaitForFirstPaint(run)) {
      StopProgram(run);
      state.SkipWithError("the program ended before its first paint");
      return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    peakKb = PeakResidentKb(run.pid);
    StopProgram(run);
  }
  state.counters["peak_rss_kB"] = double(peakKb);
}
BENCHMARK(BM_IdlePeakResident)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
