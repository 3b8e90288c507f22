// Autosave of the open note into recovery copies (recovery_copy.h), and the
// offer to recover the copies of programs that ended without saving.
//
// While the note has changes that are not saved, a copy is made every few
// seconds. Only the serialising runs on the UI thread; writing and syncing
// run on a worker, so a large note never freezes the window. The copy goes
// when the note is saved, discarded or closed, and at an ordinary end of the
// program; it stays when the program is killed, and when the session ends
// by SIGTERM or SIGHUP the copy is brought up to date first.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/recovery_copy.h"
#include "platform/ui/wnd.h"

class CDocTemplate;
class CDocument;
class QTimer;

// What an autosave does on the UI thread: the note's bytes as its file
// would hold them, with its path, title and the time, as one recovery copy.
std::vector<BYTE> SerialiseRecoveryCopy(CDocument& doc);

class CDataRecoveryHandler {
 public:
  // nSeconds <= 0 writes no copies; copies left by others are still offered.
  CDataRecoveryHandler(std::filesystem::path folder, int nSeconds);
  // Waits for the worker, then removes this program's copy unless it is
  // to be kept (KeepCopyAtExit).
  ~CDataRecoveryHandler();
  CDataRecoveryHandler(const CDataRecoveryHandler&) = delete;
  CDataRecoveryHandler& operator=(const CDataRecoveryHandler&) = delete;

  // False when the recovery folder could not be made; nothing is written then.
  bool IsReady() const { return m_pInstance != nullptr; }
  const std::filesystem::path* CopyPath() const;

  // The template whose note is kept; its modified flag going off removes
  // the copy.
  void Watch(CDocTemplate* pTemplate);
  // Queues a copy when the note changed since the last one.
  void AutosaveNow();
  // Returns once every queued write or removal is done.
  void Flush();
  // Writes the copy now, waits for it and keeps it when the program ends;
  // nothing when autosave is off.
  void SaveAndKeep();

  // Asks about each copy left by a program that is gone: Recover opens it
  // through the template (and makes it this program's copy), Discard deletes
  // it, Later leaves it for the next start. After one was recovered the
  // others wait for a later start, as only one note is open at a time.
  void OfferRecoveredCopies();

  // How long the last copy took to serialise on the UI thread.
  std::chrono::nanoseconds LastSerialiseTime() const { return m_lastSerialise; }

 private:
  struct Job {
    bool bRemove = false;
    std::vector<BYTE> bytes;
  };

  void Queue(Job job);
  void RunWorker();
  CDocument* Document();

  std::unique_ptr<RecoveryInstance> m_pInstance;
  CDocTemplate* m_pTemplate = nullptr;
  CDocument* m_pDoc = nullptr;  // the template's, once it made one
  std::uint64_t m_nCopiedChanges = 0;
  bool m_bHaveCopy = false;
  bool m_bKeepCopy = false;
  std::chrono::nanoseconds m_lastSerialise{0};
  std::unique_ptr<QTimer> m_pTimer;

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::optional<Job> m_pending;
  bool m_bBusy = false;
  bool m_bStop = false;
  std::thread m_worker;
};
