// Note file and SVG throughput on a page of handwriting: 10,000 strokes of
// about 100 points each, one million points in all.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "model/note.h"
#include "model/stroke.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/mem_file.h"
#include "platform/core/message_box.h"
#include "storage/byte_stream.h"
#include "storage/note_svg.h"

namespace {

// Letters are loops and hooks a few dozen units across, written in lines
// across the page; the pen changes now and then, as it does in real notes.
void FillHandwriting(Note& note) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> jitter(-0.4, 0.4);
  const PenStyle pens[] = {{2, 0x800000, 0}, {2, 0, 0}, {4, 0x000080, 0}, {60, 0x00FFFF, 1}};
  int points = 0;
  for (int s = 0; s < 10000; ++s) {
    const int line = s / 40;
    const double x0 = 20 + (s % 40) * 25, y0 = 40 + line * 40;
    const PenStyle& pen = pens[(s / 200) % 4];
    const double size = 8 + (s % 7);
    note.BeginStroke(Point{int(x0), int(y0)}, pen);
    // Until the stroke holds 100 points: collinear ones are merged away.
    for (int i = 1; static_cast<Stroke*>(note.m_pLast)->PointCount() < 100; ++i) {
      const double t = i * 0.19;
      const double x = x0 + size * std::cos(t * 1.3) + i * 0.35 + jitter(rng);
      const double y = y0 + size * std::sin(t * 2.1) + jitter(rng);
      note.AddPointToLast(Point{int(std::lround(x)), int(std::lround(y))});
    }
    points += static_cast<Stroke*>(note.m_pLast)->PointCount();
  }
  (void)points;
}

int CountPoints(const Note& note) {
  int n = 0;
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) n += static_cast<const Stroke*>(o)->PointCount();
  return n;
}

const Note& Page() {
  static Note* note = [] {
    auto* n = new Note;
    FillHandwriting(*n);
    return n;
  }();
  return *note;
}

std::vector<BYTE> PageBytes() {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  Page().Store(ar, 3);
  ar.Close();
  return file.Data();
}

void SetRates(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
  state.counters["points/s"] =
      benchmark::Counter(double(state.iterations()) * CountPoints(Page()), benchmark::Counter::kIsRate);
  state.counters["points"] = CountPoints(Page());
}

void BM_StoreNote(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    Page().Store(ar, 3);
    ar.Close();
    bytes = file.Data().size();
    benchmark::DoNotOptimize(file.Data().data());
  }
  SetRates(state, bytes);
}

void BM_LoadNote(benchmark::State& state) {
  const std::vector<BYTE> bytes = PageBytes();
  ScopedMessageBoxSink quiet([](HWND, std::u16string_view, std::u16string_view, UINT) { return IDOK; });
  for (auto _ : state) {
    // The memory file copies the bytes it is given: not part of loading.
    state.PauseTiming();
    auto note = std::make_unique<Note>();
    CMemFile file(bytes.data(), bytes.size());
    state.ResumeTiming();
    {
      CArchive ar(&file, CArchive::load);
      note->Load(ar);
      benchmark::DoNotOptimize(note->m_pLast);
    }
    // Freeing the strokes is not part of loading either.
    state.PauseTiming();
    note.reset();
    state.ResumeTiming();
  }
  SetRates(state, bytes.size());
}

// Through a real file: the archive over CFile, as the document reads notes.
void BM_LoadNoteFromFile(benchmark::State& state) {
  const std::vector<BYTE> bytes = PageBytes();
  const std::filesystem::path path = std::filesystem::temp_directory_path() / ("storage-bench-" + std::to_string(::getpid()) + ".qin");
  {
    CFile out(path, CFile::modeCreate | CFile::modeWrite);
    out.Write(bytes.data(), UINT(bytes.size()));
    out.Close();
  }
  for (auto _ : state) {
    auto note = std::make_unique<Note>();
    {
      CFile file(path, CFile::modeRead);
      CArchive ar(&file, CArchive::load);
      note->Load(ar);
      benchmark::DoNotOptimize(note->m_pLast);
    }
    state.PauseTiming();
    note.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
  SetRates(state, bytes.size());
}

void BM_ExportSvgToFile(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / ("storage-bench-" + std::to_string(::getpid()) + ".svg");
  std::size_t bytes = 0;
  for (auto _ : state) {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    FileByteStream stream(file);
    ExportSvg(const_cast<Note&>(Page()), stream);
    bytes = file.GetLength();
    file.Close();
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
  state.counters["points/s"] =
      benchmark::Counter(double(state.iterations()) * CountPoints(Page()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_StoreNote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadNote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadNoteFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSvgToFile)->Unit(benchmark::kMillisecond);
