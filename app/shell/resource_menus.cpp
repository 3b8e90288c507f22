// Menus 128 (the note) and 108 (the document list).
#include "app/shell/resources.h"

#include "view/command_ids.h"

namespace {

// The check mark given here is only the state the menu starts with. A key written into the text
// after a tab is for show: what a key does is decided by NoteAccelerators.
MenuResourceItem Item(const char* text, UINT id, bool checked = false) {
  MenuResourceItem item;
  item.text = text;
  item.nID = id;
  item.bChecked = checked;
  return item;
}

// The view enables it once it knows what there is to copy or paste.
MenuResourceItem GreyedItem(const char* text, UINT id) {
  MenuResourceItem item = Item(text, id);
  item.bGrayed = true;
  return item;
}

// Has neither text nor command id; the flag alone makes it a dividing line.
MenuResourceItem Separator() {
  MenuResourceItem item;
  item.bSeparator = true;
  return item;
}

// A popup gets no command id, since it only opens its items. The list is taken by value and moved
// in, and may hold further popups, as Pen and Paper do inside Tools.
MenuResourceItem Popup(const char* text, std::vector<MenuResourceItem> items) {
  MenuResourceItem item;
  item.text = text;
  item.popup = std::move(items);
  return item;
}

// Most items name no key, because the menus show the first accelerator of the same command: Redo
// has Ctrl+Y and Ctrl+Shift+Z and shows Ctrl+Y. Changing the order in NoteAccelerators therefore
// changes what is shown here.
std::vector<MenuResourceItem> EditMenu() {
  return {
      Item("Undo", ID_EDIT_UNDO),
      Item("Redo", ID_EDIT_REDO),
      Separator(),
      GreyedItem("Cut", ID_EDIT_CUT),
      GreyedItem("Copy", ID_EDIT_COPY),
      GreyedItem("Paste", ID_EDIT_PASTE),
      Item("Select all", ID_EDIT_SELECT_ALL),
      Separator(),
      Item("Rotate left", ID_EDIT_ROTATELEFT),
      Item("Rotate right", ID_EDIT_ROTATERIGHT),
      Separator(),
      Item("Select", ID_TOOLS_SELECT),
      Item("Eraser", ID_TOOLS_ERASER),
      // The view takes Delete itself; the frame's keys cannot name it.
      Item("Erase selection\tDel", ID_EDIT_ERASE),
  };
}

// Pen and Paper are lists of alternatives, and each starts with exactly one item checked: the blue
// pen and blank paper. A different starting pen or paper needs its mark moved here as well.
std::vector<MenuResourceItem> ToolsMenu() {
  return {
      // Ctrl+S is the document's Save, which does what this one does.
      Item("Save\tCtrl+S", ID_TOOLS_SAVE),
      Item("Save As...", ID_FILE_SAVE_AS),
      Popup("Export", {Item("SVG", ID_EXPORT_SVG), Item("PNG", ID_EXPORT_PNG), Item("PDF", ID_EXPORT_PDF)}),
      Item("Print...", ID_FILE_PRINT),
      Separator(),
      Popup("Pen",
            {
                Item("Blue pen", ID_TOOLS_BLUEPEN, true),
                Item("Red pen", ID_TOOLS_REDPEN),
                Item("Pencil", ID_TOOLS_PENCIL),
                Item("Yellow marker", ID_TOOLS_YELLOWMARKER),
                Item("Custom pen", ID_TOOLS_CUSTOMPEN),
            }),
      Popup("Paper",
            {
                Item("Blank paper", ID_PAPER_BLANK, true),
                Item("Lines", ID_PAPER_LINES),
                Item("Elementary", ID_PAPER_ELEMENTARY),
                Item("Chequered", ID_PAPER_CHEQUERED),
                Item("Quadrilled", ID_PAPER_QUADRILLED),
            }),
      Separator(),
      Item("Auto scroll", ID_TOOLS_AUTOSCROLL, true),
      Separator(),
      Item("About Scrivlet...", ID_APP_ABOUT),
  };
}

// Of the zoom items only 100% starts checked. Zoom in has three accelerators and shows the first,
// Ctrl with the + key; Full screen shows F11, which the accelerator table writes as VK_F1 + 10.
std::vector<MenuResourceItem> ViewMenu() {
  return {
      Item("50%", ID_VIEW_ZOOM50),
      Item("100%", ID_VIEW_ZOOM100, true),
      Item("200%", ID_VIEW_ZOOM200),
      Separator(),
      Item("Fit width", ID_VIEW_FITWIDTH),
      Item("Fit height", ID_VIEW_FITHEIGHT),
      Item("Fit all", ID_VIEW_FITALL),
      Item("Fit selection", ID_VIEW_FITSELECTION),
      Separator(),
      Item("Zoom in", ID_VIEW_ZOOMIN),
      Item("Zoom out", ID_VIEW_ZOOMOUT),
      Separator(),
      Item("Full screen", ID_VIEW_FULLSCREEN),
      Item("Read only", ID_VIEW_READONLY),
      Item("Write with touch", ID_VIEW_TOUCHWRITES),
      Separator(),
      Item("Double buffering", ID_VIEW_DOUBLEBUFFER),
      Item("Smooth ink", ID_VIEW_SMOOTHINK),
  };
}

}  // namespace

// Registered under IDR_MAINFRAME, the id by which the frame's OnCreate inserts it; the popups
// stand in the order given here.
MenuResource NoteMenu() {
  return MenuResource{{Popup("Edit", EditMenu()), Popup("Tools", ToolsMenu()),
                       Popup("View", ViewMenu())}};
}

// Registered under IDM_DOCLIST and put on the document list's own bar by
// CMainFrame::OnDocListCommandBar. Exit writes its key out by hand, because the accelerator for
// Ctrl+Q names ID_APP_EXIT and this item sends ID_APP_QUIT. The & marks the x as the letter that
// picks the item.
MenuResource DocListMenu() {
  return MenuResource{{Popup("Tools", {Item("About Scrivlet...", ID_APP_ABOUT),
                                       Item("E&xit\tCtrl+Q", ID_APP_QUIT)})}};
}
