// The application object: settings key, options, the document template and
// what the user sees first.
#pragma once

#include "platform/ui/win_app.h"

class CScrivletApp : public CWinApp {
 public:
  CScrivletApp();
  // Writes the options back.
  ~CScrivletApp() override;

  BOOL InitInstance() override;

 protected:
  void OnAppExit();
  void OnAppAbout();

  DECLARE_MESSAGE_MAP()
};
