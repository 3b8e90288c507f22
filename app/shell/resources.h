// The program's resources as data: strings, menus, accelerators, toolbars and
// dialog templates. RegisterScrivletResources hands them to the framework's
// registry before the first window is made.
#pragma once

#include <vector>

#include "platform/ui/resources.h"

inline constexpr UINT IDR_MAINFRAME = 128;  // menu, accelerators, icon, toolbar, template string
inline constexpr UINT IDM_DOCLIST = 108;    // the document list's menu
inline constexpr UINT IDR_TOOLBAR_SMALL = 136;
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDD_CUSTOMPEN = 131;

struct StringResource {
  UINT nID = 0;
  const char* pszText = "";  // UTF-8
};

const std::vector<StringResource>& ScrivletStrings();
MenuResource NoteMenu();
MenuResource DocListMenu();
std::vector<ACCEL> NoteAccelerators();
// Seven image buttons: three pens, the selection tool, the eraser, a
// separator, Undo and Auto scroll.
ToolBarResource NoteToolBar(int cxImage, int cyImage);

void RegisterScrivletResources();
