/*
 * Runs a print job from choosing the printer to the last page. The job is laid out twice: first on
 * the default paper, to give the dialog or hook a page count, then on the paper that was chosen.
 * The pages of the chosen range are painted through a PainterCanvas whose unit is the point.
 * Failures put their reason in the error string; a cancelled choice leaves it alone.
 */
#include "platform/ui/print_job.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "platform/ui/painter_canvas.h"
#include "platform/ui/wnd.h"

namespace {

PrintDialogHook& Hook() {
  static PrintDialogHook hook;
  return hook;
}

std::size_t LayOut(const PrintJob& job, const QPrinter& printer) {
  const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Point);
  return job.layout(paper.width(), paper.height());
}

// The printer as the user set it up in the dialog, or as the hook says.
bool ChoosePrinter(HWND owner, const PrintJob& job, QPrinter& printer) {
  const std::size_t pages = LayOut(job, printer);
  if (Hook()) {
    const std::optional<PrintDialogAnswer> answer = Hook()(pages);
    if (!answer) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(answer->pdfPath));
    printer.setPageSize(QPageSize(answer->paper == "Letter" ? QPageSize::Letter : QPageSize::A4));
    printer.setPageOrientation(answer->landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return true;
  }
  QPrintDialog dialog(&printer, owner != nullptr ? owner->GetHostWidget() : nullptr);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  // A count of 0 still gives the dialog a valid range of 1 to 1; the failure is reported after the
  // paper is chosen, as another size may fit.
  dialog.setMinMax(1, int(std::max<std::size_t>(pages, 1)));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void SetPrintDialogHookForTesting(PrintDialogHook hook) { Hook() = std::move(hook); }

PrintOutcome RunPrintJob(HWND owner, const PrintJob& job, std::string& error) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(job.documentName));
  printer.setFullPage(true);  // the pages bring their own margins
  if (!ChoosePrinter(owner, job, printer)) return PrintOutcome::Cancelled;
  // The choice may have changed the size or orientation, so the earlier count no longer holds, and
  // the job must be laid out for the paper it is about to paint on.
  const std::size_t pages = LayOut(job, printer);
  if (pages == 0) {
    error = "the note does not fit on pages of this size";
    return PrintOutcome::Failed;
  }
  // A range chosen in the dialog, 1-based and inclusive; none means all.
  std::size_t first = 1, last = pages;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::size_t(printer.fromPage());
    // With 5 pages, a choice of 2 to 9 prints 2 to 5. An end below the start is raised to the
    // start.
    last = std::min(pages, std::size_t(std::max(printer.toPage(), printer.fromPage())));
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    error = printer.outputFileName().isEmpty() ? "the printer could not be started"
                                               : "cannot write '" + printer.outputFileName().toStdString() + "'";
    return PrintOutcome::Failed;
  }
  // A point is 1/72 inch, so at 1200 dots per inch one point becomes 1200 / 72, about 16.7 device
  // units.
  PainterCanvas canvas(painter, printer.resolution() / 72.0);
  for (std::size_t page = first; page <= last; ++page) {
    // painter.begin has already opened the first sheet, so newPage is called only between pages.
    // The range counts from 1 but paint takes an index from 0.
    if (page > first && !printer.newPage()) break;
    job.paint(page - 1, canvas);
  }
  painter.end();
  if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
    error = "the printer stopped with an error";
    return PrintOutcome::Failed;
  }
  return PrintOutcome::Printed;
}
