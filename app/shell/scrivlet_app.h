// The application object: settings key, options, the document template and
// what the user sees first.
#pragma once

#include <memory>

#include "platform/ui/win_app.h"

class CDataRecoveryHandler;

class CScrivletApp : public CWinApp {
 public:
  CScrivletApp();
  // Writes the options back.
  ~CScrivletApp() override;

  BOOL InitInstance() override;

  // The autosave of the open note; null before InitInstance.
  CDataRecoveryHandler* DataRecovery() const { return m_pRecovery.get(); }
  // The desktop session ends (SIGTERM, SIGHUP): the recovery copy is
  // brought up to date and kept for the next start.
  void OnSessionEnd();

 protected:
  void OnAppExit();
  void OnAppAbout();

  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CDataRecoveryHandler> m_pRecovery;
};
