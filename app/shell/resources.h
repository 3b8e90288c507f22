// The program's resources as data: strings, menus, accelerators, toolbars and
// dialog templates. RegisterScrivletResources hands them to the framework's
// registry once, before the first window is made.
#pragma once

#include "platform/core/types.h"

#include <string>
#include <vector>

inline constexpr UINT IDR_MAINFRAME = 128;   // menu, accelerators, icon, toolbar, template string
inline constexpr UINT IDM_DOCLIST = 108;     // the document list's menu
inline constexpr UINT IDR_TOOLBAR_SMALL = 136;
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDD_CUSTOMPEN = 131;

struct StringResource {
  UINT nID = 0;
  const char* pszText = "";  // UTF-8
};

// A separator has no text; a submenu has items and no id.
struct MenuItemResource {
  const char* pszText = nullptr;
  UINT nID = 0;
  bool bChecked = false;
  std::vector<MenuItemResource> items;
};

struct AcceleratorResource {
  char key = 0;  // with Ctrl
  UINT nID = 0;
};

const std::vector<StringResource>& ScrivletStrings();
const std::vector<MenuItemResource>& NoteMenu();
const std::vector<MenuItemResource>& DocListMenu();
const std::vector<AcceleratorResource>& NoteAccelerators();

void RegisterScrivletResources();
