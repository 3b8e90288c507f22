// The libFuzzer entry of one target, chosen at build time by
// SCRIVLET_FUZZ_TARGET (the function's name). A broken property is a crash:
// its text goes to stderr and the input is kept by libFuzzer.
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    SCRIVLET_FUZZ_TARGET(data, size);
  } catch (const FuzzFailure& failure) {
    std::fprintf(stderr, "fuzz target failed: %s\n", failure.what());
    std::abort();
  }
  return 0;
}
