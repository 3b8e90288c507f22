// The starting corpus of the fuzz targets, made in code: small valid notes
// of every version that use every record kind, a few damaged ones, view
// programs for the geometry target and argument lists for the command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct FuzzSeed {
  std::string folder;  // "notes", "geometry" or "cli"
  std::string name;
  std::vector<std::uint8_t> bytes;
};

std::vector<FuzzSeed> MakeFuzzSeeds();

// Writes every seed to root/FOLDER/NAME.
void WriteFuzzSeeds(const std::filesystem::path& root);
