// Accelerator table 128. Several keys may give one command; the first of
// them is the one the menus show beside the item. (Delete erases a selection
// in the view itself, since without a lasso it must stay an ordinary key.)
#include "app/shell/resources.h"

#include "view/command_ids.h"

namespace {

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;
constexpr BYTE kPlain = FVIRTKEY;

}  // namespace

std::vector<ACCEL> NoteAccelerators() {
  return {
      {kCtrl, 'N', ID_FILE_NEW},
      {kCtrl, 'O', ID_FILE_OPEN},
      {kCtrl, 'S', ID_FILE_SAVE},
      {kCtrl, 'Q', ID_APP_EXIT},
      {kCtrl, 'Z', ID_EDIT_UNDO},
      {kCtrl, 'Y', ID_EDIT_REDO},
      {kCtrlShift, 'Z', ID_EDIT_REDO},
      {kCtrl, 'X', ID_EDIT_CUT},
      {kCtrl, 'C', ID_EDIT_COPY},
      {kCtrl, 'V', ID_EDIT_PASTE},
      {kCtrl, 'A', ID_EDIT_SELECT_ALL},
      {kCtrl, 'E', ID_TOOLS_ERASER},
      // Ctrl and the + key with or without Shift (Ctrl+= on layouts where +
      // is shifted), and the keypad's.
      {kCtrl, WORD(VK_OEM_PLUS), ID_VIEW_ZOOMIN},
      {kCtrlShift, WORD(VK_OEM_PLUS), ID_VIEW_ZOOMIN},
      {kCtrl, WORD(VK_ADD), ID_VIEW_ZOOMIN},
      {kCtrl, WORD(VK_OEM_MINUS), ID_VIEW_ZOOMOUT},
      {kCtrl, WORD(VK_SUBTRACT), ID_VIEW_ZOOMOUT},
      {kCtrl, '0', ID_VIEW_ZOOM100},
      {kCtrl, WORD(VK_NUMPAD0), ID_VIEW_ZOOM100},
      {kPlain, WORD(VK_F1 + 10), ID_VIEW_FULLSCREEN},
  };
}
