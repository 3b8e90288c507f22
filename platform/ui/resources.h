// The program's resources, registered by id at start-up: menus, toolbars,
// bitmaps, icons, accelerator tables and strings. Registering an id again
// replaces the earlier resource. Dialog templates live in dialog_template.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/messages.h"

struct MenuResourceItem {
  std::string text;  // UTF-8, '&' marks the mnemonic; empty for a separator
  UINT nID = 0;      // 0 for separators and submenus
  bool bSeparator = false;
  bool bChecked = false;
  bool bGrayed = false;
  std::vector<MenuResourceItem> popup;  // a submenu when not empty
};

struct MenuResource {
  std::vector<MenuResourceItem> items;  // the top level: usually submenus
};

// Buttons in order; 0 is a separator. The images are taken in order from the
// bitmap with the toolbar's id, one per button that is not a separator.
struct ToolBarResource {
  int cxImage = 0;
  int cyImage = 0;
  std::vector<UINT> buttons;
};

// Pixels top-down, one 0xAARRGGBB word each (alpha 0 is transparent).
struct BitmapResource {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt = 0;  // FVIRTKEY with FCONTROL, FSHIFT, FALT
  WORD key = 0;    // a virtual key
  WORD cmd = 0;
};

void RegisterMenuResource(UINT nID, MenuResource menu);
void RegisterToolBarResource(UINT nID, ToolBarResource toolBar);
void RegisterBitmapResource(UINT nID, BitmapResource bitmap);
// The same picture drawn with twice the pixels each way, for screens with a
// device pixel ratio above 1; a bitmap without one is scaled up there.
void RegisterBitmapResource2x(UINT nID, BitmapResource bitmap);
// Reads a PNG (or another image format Qt reads); false when it cannot.
bool RegisterBitmapFile(UINT nID, const std::string& path);
// An icon is a set of square images of different sizes; registering one
// replaces the set with a single image, adding one appends another size.
void RegisterIconResource(UINT nID, BitmapResource icon);
void AddIconImage(UINT nID, BitmapResource image);
void RegisterAcceleratorResource(UINT nID, std::vector<ACCEL> table);
void RegisterStringResource(UINT nID, std::string textUtf8);

// Null when nothing has the id.
const MenuResource* FindMenuResource(UINT nID);
const ToolBarResource* FindToolBarResource(UINT nID);
const BitmapResource* FindBitmapResource(UINT nID);
const BitmapResource* FindBitmapResource2x(UINT nID);
// The first image of the icon, the size it was registered with.
const BitmapResource* FindIconResource(UINT nID);
const std::vector<BitmapResource>* FindIconImages(UINT nID);
const std::vector<ACCEL>* FindAcceleratorResource(UINT nID);
const std::string* FindStringResource(UINT nID);

// The resource module; there is only one, so both are null.
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();

// Copies string nID into lpBuffer (at most nBufferMax - 1 characters and a
// terminator) and returns the number of characters copied; 0 when the string
// does not exist (lpBuffer then holds an empty string).
int LoadString(HINSTANCE hInstance, UINT nID, LPWSTR lpBuffer, int nBufferMax);
int LoadStringW(HINSTANCE hInstance, UINT nID, LPWSTR lpBuffer, int nBufferMax);

// Drops every registered resource; for tests.
void ClearResourcesForTesting();
