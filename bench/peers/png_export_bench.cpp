// The PNG export inside the process, without the program's start: the dense
// page and the handwriting page drawn and encoded into the file's bytes, as
// the command line and the window's export make them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/note.h"
#include "render/png_export.h"
#include "scenes.h"

namespace {

constexpr Color kBluePen = 0x00800000;

void EncodePage(benchmark::State& state, const Scene& scene) {
  Note note;
  note.m_nPaper = 1;
  FillNote(note, scene, kBluePen);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> out;
    std::string error;
    if (!EncodeNotePng(note, 1.0, out, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["png_bytes"] = double(bytes);
}

void BM_EncodeNotePngDense(benchmark::State& state) { EncodePage(state, DensePage(4)); }
BENCHMARK(BM_EncodeNotePngDense)->Unit(benchmark::kMillisecond);

void BM_EncodeNotePngHandwriting(benchmark::State& state) { EncodePage(state, Handwriting(4)); }
BENCHMARK(BM_EncodeNotePngHandwriting)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
