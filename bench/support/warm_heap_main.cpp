// The main of the benchmarks that build and free large notes over and over.
//
// By default freed memory stays in the process, as in a long-running program
// after its first note: otherwise every iteration pays the kernel's first-touch
// page faults for fresh blocks, which swamp what is being measured. Run with
// --no-warm-heap to see that cost, which a fresh process pays for its first note.
#include <benchmark/benchmark.h>

#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
  bool warmHeap = true;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--no-warm-heap") {
      warmHeap = false;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  }
#if defined(__GLIBC__)
  if (warmHeap) {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
  }
#else
  (void)warmHeap;
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
