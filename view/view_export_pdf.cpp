// Export of the note as a PDF document: one page around the ink, or A4 or
// Letter pages, chosen by the file type in the save dialog.
#include "render/pdf_export.h"
#include "view/export_file.h"
#include "view/scrivlet_view.h"

void CScrivletView::OnExportPdf() {
  const PdfPages pages[] = {PdfPages::Ink, PdfPages::A4, PdfPages::Letter};
  const std::optional<ExportChoice> choice = ChooseExportFile(*this, {{u"PDF, one page around the ink", u"*.pdf"},
                                                                      {u"PDF, A4 pages", u"*.pdf"},
                                                                      {u"PDF, Letter pages", u"*.pdf"}});
  if (!choice) {
    return;
  }
  const int index = choice->nFilterIndex >= 1 && choice->nFilterIndex <= 3 ? choice->nFilterIndex - 1 : 0;
  const PdfOptions options{pages[index], true};
  WriteExport(*this, choice->target, [this, options, &choice](std::string& error) {
    return ExportNotePdf(GetNote(), options, choice->target.string(), error);
  });
}
