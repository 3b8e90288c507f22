// PDF files read back with poppler's command-line tools (poppler-utils,
// which tools/install-deps.sh installs).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

struct CommandResult {
  int status;
  std::string out;
};

// Runs a shell command; its output and its error output together.
inline CommandResult RunCommand(const std::string& command) {
  CommandResult r{-1, {}};
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  r.status = ::pclose(pipe);
  return r;
}

// "Pages:" and every "Page    N size:" line of pdfinfo, as "W x H" in points.
struct PdfInfo {
  int pages = 0;
  std::vector<std::string> sizes;
};

inline PdfInfo ReadPdfInfo(const std::filesystem::path& pdf) {
  const CommandResult r = RunCommand("pdfinfo -f 1 -l 100000 '" + pdf.string() + "'");
  EXPECT_EQ(r.status, 0) << r.out;
  PdfInfo info;
  const std::size_t at = r.out.find("Pages:");
  if (at != std::string::npos) info.pages = std::atoi(r.out.c_str() + at + 6);
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t size = line.find(" size:"), end = line.find(" pts");
    if (line.rfind("Page ", 0) != 0 || size == std::string::npos || end == std::string::npos) continue;
    const std::size_t from = line.find_first_not_of(' ', size + 6);
    info.sizes.push_back(line.substr(from, end - from));
  }
  return info;
}

// One page of the file as a PNG at this resolution (96 dpi: a pixel a note
// unit); the image's path, or an empty one when pdftoppm failed.
inline std::filesystem::path RenderPdfPage(const std::filesystem::path& pdf, int page, int dpi,
                                           const std::filesystem::path& stem) {
  const std::string n = std::to_string(page);
  const CommandResult r = RunCommand("pdftoppm -r " + std::to_string(dpi) + " -f " + n + " -l " + n +
                                     " -png -singlefile '" + pdf.string() + "' '" + stem.string() + "'");
  EXPECT_EQ(r.status, 0) << r.out;
  return r.status == 0 ? std::filesystem::path(stem.string() + ".png") : std::filesystem::path();
}
