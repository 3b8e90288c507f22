// Menus: items with ids and check marks, separators and submenus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/resources.h"
#include "platform/ui/runtime_class.h"

class CMenu : public CObject {
 public:
  CMenu();
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  static CMenu* FromHandle(HMENU hMenu) { return hMenu; }
  HMENU GetSafeHmenu() { return this; }

  // Replaces the items with those of menu resource nIDResource.
  BOOL LoadMenu(UINT nIDResource);
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  // MF_STRING with an id and text, MF_SEPARATOR, or MF_POPUP with a CMenu*
  // in nIDNewItem (the menu takes ownership of it). MF_CHECKED may be added.
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);

  UINT GetMenuItemCount() const;
  // The command id at nPos; 0 for a separator, (UINT)-1 for a submenu.
  UINT GetMenuItemID(int nPos) const;
  CMenu* GetSubMenu(int nPos) const;
  // UTF-8 text of the item at nPos, with its '&'.
  std::string GetItemText(int nPos) const;

  // By command (searching submenus too) or by position. Returns the previous
  // state (MF_CHECKED or MF_UNCHECKED), or (DWORD)-1 when there is no such item.
  DWORD CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  BOOL EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  // MF_CHECKED, MF_GRAYED, MF_SEPARATOR, MF_POPUP bits; (UINT)-1 when absent.
  UINT GetMenuState(UINT nID, UINT nFlags) const;

  struct Item {
    std::string text;
    UINT nID = 0;
    bool bSeparator = false;
    bool bChecked = false;
    bool bGrayed = false;
    std::unique_ptr<CMenu> pPopup;
  };
  const std::vector<Item>& Items() const { return m_items; }

 private:
  Item* FindItem(UINT nID, UINT nFlags);
  std::vector<Item> m_items;
};

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
