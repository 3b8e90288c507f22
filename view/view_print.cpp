// Printing the note: the printer's paper filled by the note's width and the
// note split into pages as the PDF export splits it.
#include "model/note.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/ui/print_job.h"
#include "platform/ui/win_app.h"
#include "render/note_vector.h"
#include "render/page_layout.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

void CScrivletView::OnPrint() {
  const Note& note = GetNote();
  PageLayout layout;
  PrintJob job;
  job.documentName = Utf16ToUtf8(GetDocument()->GetTitle());
  job.layout = [&](double widthPt, double heightPt) {
    layout = PagedLayout(note, PageFormat{widthPt, heightPt});
    return layout.pages.size();
  };
  job.paint = [&](std::size_t page, VectorCanvas& canvas) { DrawNotePage(note, layout, page, canvas, true); };
  std::string error;
  if (RunPrintJob(m_hWnd, job, error) == PrintOutcome::Failed) {
    const LPCTSTR pszName = AfxGetAppName();
    MessageBox(m_hWnd, Utf8ToUtf16("Can't print the note: " + error + "."),
               pszName != nullptr ? std::u16string(pszName) : std::u16string(), MB_OK);
  }
}
