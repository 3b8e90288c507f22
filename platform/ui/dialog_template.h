// Dialog templates: the layout of a dialog in dialog units, registered by id.
#pragma once

#include "platform/core/types.h"

#include <string>
#include <vector>

enum class DialogControlKind {
  Static,         // left-aligned text
  Icon,           // the icon resource m_nIconId
  Trackbar,       // "msctls_trackbar32"
  AutoCheckBox,   // toggles itself when clicked
  PushButton,
  DefPushButton,  // the button Enter presses
};

struct DialogControlTemplate {
  DialogControlKind kind = DialogControlKind::Static;
  int nID = -1;  // -1 for controls nobody asks for
  std::string strText;
  int x = 0;  // dialog units
  int y = 0;
  int cx = 0;
  int cy = 0;
  UINT nIconId = 0;
  bool bAutoTicks = false;
};

struct DialogTemplate {
  UINT nID = 0;
  std::string strCaption;
  int cx = 0;  // dialog units
  int cy = 0;
  int nFontPoints = 8;
  std::string strFontName = "System";
  bool bCenter = false;
  std::vector<DialogControlTemplate> controls;
};

// Replaces an earlier template with the same id.
void RegisterDialogTemplate(DialogTemplate dialogTemplate);
// Null when no template has that id.
const DialogTemplate* FindDialogTemplate(UINT nID);
