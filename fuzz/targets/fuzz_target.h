// The fuzz targets. Each takes one input, runs it through code that takes
// outside input and checks what must hold afterwards; a broken property
// throws FuzzFailure. The libFuzzer programs (fuzz_main.cpp) and the
// regression test in tests/fuzz call the same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

struct FuzzFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void FuzzFail(const std::string& what);
inline void FuzzCheck(bool holds, const char* what) {
  if (!holds) FuzzFail(what);
}

using FuzzTarget = void (*)(const std::uint8_t* data, std::size_t size);

// A note file: load, store, load again gives the same note.
void FuzzLoad(const std::uint8_t* data, std::size_t size);
// A note file, exported as SVG: well-formed XML that matches the note.
void FuzzSvg(const std::uint8_t* data, std::size_t size);
// A note file, exported as PNG at the zoom the file keeps.
void FuzzPng(const std::uint8_t* data, std::size_t size);
// A note file, exported as PDF with the options its last byte picks.
void FuzzPdf(const std::uint8_t* data, std::size_t size);
// A small program of view and selection operations (geometry_target.cpp).
void FuzzGeometry(const std::uint8_t* data, std::size_t size);
// Command-line arguments separated by zero bytes, run in a scratch folder.
void FuzzCommandLine(const std::uint8_t* data, std::size_t size);

struct FuzzTargetEntry {
  const char* name;  // of the fuzzer program (NAME_fuzzer) and of its crash folder
  const char* seeds; // the seed folder the seed writer fills for it
  FuzzTarget run;
};

// Every target. A new export joins with a line here and one in
// fuzz/CMakeLists.txt; the notes seeds serve every target that takes a note.
inline constexpr FuzzTargetEntry kFuzzTargets[] = {
    {"load", "notes", FuzzLoad},
    {"svg", "notes", FuzzSvg},
#ifdef SCRIVLET_FUZZ_PNG
    {"png", "notes", FuzzPng},
#endif
#ifdef SCRIVLET_FUZZ_PDF
    {"pdf", "notes", FuzzPdf},
#endif
    {"geometry", "geometry", FuzzGeometry},
    {"cli", "cli", FuzzCommandLine},
};
