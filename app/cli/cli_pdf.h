// PDF output of the command line, through the module that holds cairo (see
// app/window/pdf_module.h), loaded only when a PDF is asked for.
#pragma once

#include <string>

class Note;

// pages: "" one page around the ink, "a4" or "letter". out "-" is standard
// output. False with the reason in error when nothing was written.
bool WritePdfThroughModule(const Note& note, const std::string& pages, bool paper, const std::string& out,
                           std::string& error);
