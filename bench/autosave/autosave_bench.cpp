// What an autosave costs the UI thread: serialising the open note into a
// recovery copy (the write and the sync happen on a worker). Notes of one
// and ten million points, strokes of 1,000 points of handwriting-like moves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "model/note.h"
#include "model/stroke.h"
#include "platform/ui/data_recovery.h"
#include "storage/doc/scrivlet_doc.h"

namespace {

std::unique_ptr<CScrivletDoc> DocumentOf(int nPoints) {
  auto doc = std::make_unique<CScrivletDoc>();
  const PenStyle pen{2, 0x800000, 0};
  int written = 0;
  for (int s = 0; written < nPoints; ++s) {
    const int x0 = 20 + (s % 40) * 25, y0 = 40 + (s / 40) % 200 * 40;
    doc->m_note.BeginStroke(Point{x0, y0}, pen);
    for (int i = 1; i < 1000; ++i) {
      doc->m_note.AddPointToLast(
          Point{x0 + int(std::lround(9 * std::cos(i * 0.25) + i * 0.3)), y0 + int(std::lround(9 * std::sin(i * 0.4)))});
    }
    written += static_cast<Stroke*>(doc->m_note.m_pLast)->PointCount();
  }
  return doc;
}

void BM_AutosaveSerialise(benchmark::State& state) {
  const std::unique_ptr<CScrivletDoc> doc = DocumentOf(int(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<BYTE> copy = SerialiseRecoveryCopy(*doc);
    bytes = copy.size();
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["copy_MB"] = double(bytes) / 1e6;
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_AutosaveSerialise)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
