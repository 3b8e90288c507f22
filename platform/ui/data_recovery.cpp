/*
 * Keeps a recovery copy of the modified note up to date and offers the copies that ended programs
 * left behind. The UI thread serialises the note and puts the bytes into a one-job slot, from
 * which a worker thread writes or removes the copy. The slot and the busy and stop flags are
 * shared under m_mutex; the document pointer and the copy state belong to the UI thread. Watch
 * must come before AutosaveNow or OfferRecoveredCopies has any effect, since the document is found
 * through the template.
 */
#include "platform/ui/data_recovery.h"

#include <QTimer>

#include <cstdio>
#include <ctime>
#include <new>

#include "platform/core/archive.h"
#include "platform/core/file_exception.h"
#include "platform/core/mem_file.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/document.h"
#include "platform/ui/document_io.h"
#include "platform/ui/win_app.h"

namespace {

// One day in seconds. As milliseconds that is 86,400,000, which fits an int, while an unlimited
// setting could overflow in the multiplication.
constexpr int kLongestInterval = 24 * 60 * 60;

std::u16string DateText(std::int64_t seconds) {
  const std::time_t time = std::time_t(seconds);
  std::tm local{};
  char text[64] = "";
  if (::localtime_r(&time, &local) != nullptr) {
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  }
  return Utf8ToUtf16(text);
}

}  // namespace

CDataRecoveryHandler::CDataRecoveryHandler(std::filesystem::path folder, int nSeconds) {
  try {
    m_pInstance = std::make_unique<RecoveryInstance>(std::move(folder));
  } catch (const CFileException& e) {
    std::fprintf(stderr, "scrivlet: no recovery copies: %s: %s\n", e.GetFilePath().c_str(),
                 e.GetErrorMessage().c_str());
    return;
  }
  // The worker runs even with autosave off, because a recovered copy that was adopted must still
  // be removed once its note is saved.
  m_worker = std::thread([this] { RunWorker(); });
  if (nSeconds > 0) {
    m_pTimer = std::make_unique<QTimer>();
    m_pTimer->setInterval(std::min(nSeconds, kLongestInterval) * 1000);
    QObject::connect(m_pTimer.get(), &QTimer::timeout, [this] { AutosaveNow(); });
    m_pTimer->start();
  }
}

CDataRecoveryHandler::~CDataRecoveryHandler() {
  m_pTimer.reset();
  if (m_pDoc != nullptr) {
    // The callback captures this handler, so it must not stay in a document that outlives it.
    m_pDoc->m_onModifiedCleared = nullptr;
  }
  if (!m_pInstance) {
    return;
  }
  if (!m_bKeepCopy) {
    // This replaces a copy still waiting, and the worker carries it out before it obeys m_bStop.
    Queue(Job{true, {}});
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = true;
  }
  m_wake.notify_all();
  m_worker.join();
  if (!m_bKeepCopy) {
    // The worker uses the same instance, so this has to wait for the join.
    m_pInstance->RemoveAll();
  }
}

const std::filesystem::path* CDataRecoveryHandler::CopyPath() const {
  return m_pInstance ? &m_pInstance->CopyPath() : nullptr;
}

void CDataRecoveryHandler::Watch(CDocTemplate* pTemplate) { m_pTemplate = pTemplate; }

CDocument* CDataRecoveryHandler::Document() {
  CDocument* pDoc = m_pTemplate != nullptr ? m_pTemplate->GetDocument() : nullptr;
  if (pDoc != m_pDoc) {
    m_pDoc = pDoc;
    if (pDoc != nullptr) {
      pDoc->m_onModifiedCleared = [this] {
        // Saved, discarded or replaced: the copy has served.
        if (m_bHaveCopy) {
          Queue(Job{true, {}});
          // With the flag off, the next modified state is copied again even if its change count
          // equals the one last copied.
          m_bHaveCopy = false;
        }
      };
    }
  }
  return pDoc;
}

std::vector<BYTE> SerialiseRecoveryCopy(CDocument& doc) {
  CMemFile file;
  CArchive archive(&file, CArchive::store);
  doc.Serialize(archive);
  archive.Close();
  RecoveryCopy copy;
  copy.strNotePath = Utf16ToFileName(doc.GetPathName());
  copy.strTitle = Utf16ToUtf8(doc.GetTitle());
  copy.nSavedAt = std::int64_t(std::time(nullptr));
  copy.disk = doc.GetDiskIdentity();
  return EncodeRecoveryCopy(copy, file.Data());
}

void CDataRecoveryHandler::AutosaveNow() {
  CDocument* pDoc = Document();
  // After a copy at change count 12, a tick that still finds 12 does nothing, and one that finds
  // 13 queues a new copy.
  if (!m_pInstance || pDoc == nullptr || !pDoc->IsModified() ||
      (m_bHaveCopy && pDoc->GetChangeCount() == m_nCopiedChanges)) {
    return;
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    Job job{false, SerialiseRecoveryCopy(*pDoc)};
    m_lastSerialise = std::chrono::steady_clock::now() - start;
    Queue(std::move(job));
  } catch (const std::bad_alloc&) {
    return;  // no room for a copy now; the next tick tries again
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scrivlet: no recovery copy: %s\n", e.what());
    return;
  }
  // Reached only once the job is queued; after an exception the old values stay, so the next tick
  // still sees the note as uncopied.
  m_bHaveCopy = true;
  m_nCopiedChanges = pDoc->GetChangeCount();
}

void CDataRecoveryHandler::Queue(Job job) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A newer copy or a removal makes the one still waiting pointless.
    m_pending = std::move(job);
  }
  m_wake.notify_all();
}

void CDataRecoveryHandler::Flush() {
  if (!m_pInstance) {
    return;
  }
  std::unique_lock<std::mutex> lock(m_mutex);
  // The slot is emptied before the disk work begins, so an empty slot alone would not mean that
  // the job is done.
  m_idle.wait(lock, [this] { return !m_pending && !m_bBusy; });
}

void CDataRecoveryHandler::SaveAndKeep() {
  if (!m_pTimer) {
    return;  // autosave is off: no copies at all
  }
  AutosaveNow();
  Flush();
  // Makes the destructor skip both the queued removal and RemoveAll.
  m_bKeepCopy = true;
}

void CDataRecoveryHandler::RunWorker() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_pending || m_bStop; });
    if (!m_pending) {
      return;
    }
    Job job = std::move(*m_pending);
    // Moving the job out leaves the optional engaged, so without the reset the same slot would
    // count as pending again.
    m_pending.reset();
    m_bBusy = true;
    // The disk work runs unlocked, so the UI thread can queue the next job without waiting for it.
    lock.unlock();
    if (job.bRemove) {
      m_pInstance->Remove();
    } else {
      // An exception that left the thread function would end the whole program, so a failed write
      // is only reported.
      try {
        m_pInstance->Write(job.bytes);
      } catch (const CFileException& e) {
        std::fprintf(stderr, "scrivlet: recovery copy not written: %s: %s\n", e.GetFilePath().c_str(),
                     e.GetErrorMessage().c_str());
      } catch (const std::bad_alloc&) {
        std::fputs("scrivlet: recovery copy not written: not enough memory\n", stderr);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "scrivlet: recovery copy not written: %s\n", e.what());
      }
    }
    // Frees the note's bytes before the lock is taken again.
    job = Job{};
    lock.lock();
    m_bBusy = false;
    m_idle.notify_all();
  }
}

void CDataRecoveryHandler::OfferRecoveredCopies() {
  if (!m_pInstance || m_pTemplate == nullptr) {
    return;
  }
  std::vector<OrphanedCopy> orphans = ClaimOrphanedCopies(*m_pInstance);
  for (OrphanedCopy& orphan : orphans) {
    const std::optional<RecoveryCopy> copy = orphan.Read();
    if (!copy) {
      continue;
    }
    const std::u16string text = u"Unsaved changes to \"" + Utf8ToUtf16(copy->strTitle) + u"\" from " +
                                DateText(copy->nSavedAt) + u" were recovered.";
    int answer = IDCANCEL;
    {
      // The labels stand for Yes, No and Cancel in that order, so any answer but IDYES or IDNO
      // leaves the copy in place.
      ScopedButtonLabels labels({u"Recover", u"Discard", u"Later"});
      answer = MessageBox(AfxGetMainWnd(), text, FrameworkMessageCaption(), MB_YESNOCANCEL | MB_ICONQUESTION);
    }
    if (answer == IDNO) {
      orphan.Discard();
      continue;
    }
    if (answer != IDYES) {
      continue;
    }
    const std::u16string path = FileNameToUtf16(copy->strNotePath);
    const std::u16string title = Utf8ToUtf16(copy->strTitle);
    const std::u16string source = FileNameToUtf16(orphan.Path().native());
    if (m_pTemplate->OpenRecoveredDocument(copy->note, path.c_str(), title.c_str(), source.c_str(), copy->disk) ==
        nullptr) {
      continue;  // it stays for another try
    }
    // The note shown is that copy's now: it becomes this program's copy,
    // after whatever the note shown before still had queued.
    CDocument* pDoc = Document();
    Flush();
    m_bHaveCopy = orphan.AdoptInto(*m_pInstance);
    // The adopted copy matches the note as just opened, so autosave waits for the next change. If
    // the adoption failed, m_bHaveCopy is false and a modified note is copied at the next tick.
    m_nCopiedChanges = pDoc != nullptr ? pDoc->GetChangeCount() : 0;
    break;  // the others wait for the next start
  }
}
