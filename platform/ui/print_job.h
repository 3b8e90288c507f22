// Printing through the system's print dialog. The caller lays its document
// out once the printer and its paper are chosen, then paints page by page on
// a vector canvas in points.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/types.h"
#include "platform/gdi/vector_canvas.h"

struct PrintJob {
  std::string documentName;  // what the printer's queue shows
  // The paper's size in points, portrait or landscape as chosen; returns the
  // number of pages, 0 when the document cannot be laid out on that paper.
  std::function<std::size_t(double widthPt, double heightPt)> layout;
  std::function<void(std::size_t page, VectorCanvas& canvas)> paint;
};

enum class PrintOutcome { Printed, Cancelled, Failed };

// Shows the print dialog owned by the window and prints the pages chosen
// there. On failure the reason is in error.
PrintOutcome RunPrintJob(HWND owner, const PrintJob& job, std::string& error);

// While a hook is set no dialog appears: the hook gets the number of pages
// on the default paper and answers with a PDF file to print into (through
// Qt's PDF printer) and a paper, or nullopt for Cancel.
struct PrintDialogAnswer {
  std::string pdfPath;
  std::string paper = "A4";  // "A4" or "Letter"
  bool landscape = false;
};
using PrintDialogHook = std::function<std::optional<PrintDialogAnswer>(std::size_t pages)>;
void SetPrintDialogHookForTesting(PrintDialogHook hook);
