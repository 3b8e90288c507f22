/*
 * Keeps menus as trees of items in memory, each submenu owned by the item that opens it. Loading a
 * resource walks its entries recursively and adds them through AppendMenu, the same path that
 * hand-built menus take. Checking, enabling and state queries first resolve a command or position
 * through FindItem.
 */
#include "platform/ui/menu.h"

#include <QString>

namespace {

void Fill(CMenu& menu, const std::vector<MenuResourceItem>& items) {
  for (const MenuResourceItem& r : items) {
    const std::u16string text = QString::fromStdString(r.text).toStdU16String();
    UINT flags = (r.bChecked ? MF_CHECKED : 0) | (r.bGrayed ? MF_GRAYED : 0);
    // Tested first, so a separator drops whatever text, marks or popup its entry has.
    if (r.bSeparator) {
      menu.AppendMenu(MF_SEPARATOR);
    } else if (!r.popup.empty()) {
      // Not deleted here: AppendMenu hands the pointer to the new item.
      auto* pPopup = new CMenu;
      pPopup->CreatePopupMenu();
      Fill(*pPopup, r.popup);
      menu.AppendMenu(flags | MF_POPUP, reinterpret_cast<UINT_PTR>(pPopup), text.c_str());
    } else {
      menu.AppendMenu(flags | MF_STRING, r.nID, text.c_str());
    }
  }
}

}  // namespace

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

BOOL CMenu::LoadMenu(UINT nIDResource) {
  const MenuResource* pResource = FindMenuResource(nIDResource);
  // Looked up before clearing, so an unknown id leaves the present items as they were.
  if (pResource == nullptr) return FALSE;
  m_items.clear();
  Fill(*this, pResource->items);
  return TRUE;
}

BOOL CMenu::CreateMenu() {
  m_items.clear();
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::DestroyMenu() {
  m_items.clear();
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
  Item item;
  item.bSeparator = (nFlags & MF_SEPARATOR) != 0;
  item.bChecked = (nFlags & MF_CHECKED) != 0;
  item.bGrayed = (nFlags & MF_GRAYED) != 0;
  if (lpszNewItem != nullptr) item.text = QString::fromStdU16String(lpszNewItem).toStdString();
  if (nFlags & MF_POPUP) {
    // The integer carries a pointer, which must come from new and be appended only once, since the
    // item deletes it.
    item.pPopup.reset(reinterpret_cast<CMenu*>(nIDNewItem));
  } else if (!item.bSeparator) {
    item.nID = UINT(nIDNewItem);
  }
  m_items.push_back(std::move(item));
  return TRUE;
}

UINT CMenu::GetMenuItemCount() const { return UINT(m_items.size()); }

UINT CMenu::GetMenuItemID(int nPos) const {
  if (nPos < 0 || size_t(nPos) >= m_items.size()) return 0;
  const Item& item = m_items[size_t(nPos)];
  // A bad position also gives 0, so 0 alone does not prove a separator.
  return item.pPopup != nullptr ? UINT(-1) : item.nID;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  if (nPos < 0 || size_t(nPos) >= m_items.size()) return nullptr;
  return m_items[size_t(nPos)].pPopup.get();
}

std::string CMenu::GetItemText(int nPos) const {
  if (nPos < 0 || size_t(nPos) >= m_items.size()) return {};
  return m_items[size_t(nPos)].text;
}

// The pointer goes stale once items are appended or cleared, so use it at once. A position counts
// in this menu only, while a command is sought depth first and the first match wins. Submenu items
// and separators are found by position only.
CMenu::Item* CMenu::FindItem(UINT nID, UINT nFlags) {
  if (nFlags & MF_BYPOSITION) {
    return nID < m_items.size() ? &m_items[nID] : nullptr;
  }
  for (Item& item : m_items) {
    if (item.pPopup != nullptr) {
      if (Item* found = item.pPopup->FindItem(nID, nFlags)) return found;
    } else if (!item.bSeparator && item.nID == nID) {
      return &item;
    }
  }
  return nullptr;
}

DWORD CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  Item* item = FindItem(nIDCheckItem, nCheck);
  if (item == nullptr) return DWORD(-1);
  const DWORD previous = item->bChecked ? MF_CHECKED : MF_UNCHECKED;
  // nCheck carries both the lookup mode and the new state: MF_BYPOSITION | MF_CHECKED (0x0408)
  // checks by position, MF_BYPOSITION alone unchecks.
  item->bChecked = (nCheck & MF_CHECKED) != 0;
  return previous;
}

BOOL CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  Item* item = FindItem(nIDEnableItem, nEnable);
  if (item == nullptr) return FALSE;
  item->bGrayed = (nEnable & MF_GRAYED) != 0;
  return TRUE;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  // The cast only lets a const method share FindItem, which changes nothing.
  const Item* item = const_cast<CMenu*>(this)->FindItem(nID, nFlags);
  if (item == nullptr) return UINT(-1);
  return (item->bChecked ? MF_CHECKED : 0) | (item->bGrayed ? MF_GRAYED : 0) |
         (item->bSeparator ? MF_SEPARATOR : 0) | (item->pPopup != nullptr ? MF_POPUP : 0);
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  return hMenu != nullptr ? hMenu->CheckMenuItem(uIDCheckItem, uCheck) : DWORD(-1);
}
