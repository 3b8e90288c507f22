// Writes the seed corpus of every fuzz target into a folder, one subfolder
// per kind of input (see fuzz/seeds/fuzz_seeds.h).
#include <cstdio>
#include <exception>

#include "fuzz/seeds/fuzz_seeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: seed_writer FOLDER\n", stderr);
    return 2;
  }
  try {
    WriteFuzzSeeds(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "seed_writer: %s\n", e.what());
    return 1;
  }
  return 0;
}
