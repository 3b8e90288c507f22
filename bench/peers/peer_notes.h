// The pages Scrivlet and its peers are timed on, written as files: the note
// itself, the note's SVG for rsvg-convert and its strokes as a Xournal++
// document.
#pragma once

#include <string>

struct PeerFiles {
  std::string qin;
  std::string svg;
  std::string xopp;
};

// The dense page (2,000 random walks of 100 points, blue pen of width 4) and
// the handwriting page (about 1,000 letters of 20 points), both on lines
// paper, written under folder. Aborts when a file cannot be written.
PeerFiles WriteDensePage(const std::string& folder);
PeerFiles WriteHandwritingPage(const std::string& folder);
