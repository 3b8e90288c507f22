// Accelerator table 128, all with Ctrl. (Delete erases a selection in the
// view itself, since without a lasso it must stay an ordinary key.)
#include "app/shell/resources.h"

#include "view/command_ids.h"

std::vector<ACCEL> NoteAccelerators() {
  const struct {
    char key;
    UINT nID;
  } keys[] = {
      {'N', ID_FILE_NEW},  {'O', ID_FILE_OPEN},  {'S', ID_FILE_SAVE}, {'Q', ID_APP_EXIT},
      {'Z', ID_EDIT_UNDO}, {'X', ID_EDIT_CUT},   {'C', ID_EDIT_COPY}, {'V', ID_EDIT_PASTE},
      {'A', ID_EDIT_SELECT_ALL}, {'E', ID_TOOLS_ERASER},
  };
  std::vector<ACCEL> table;
  for (const auto& k : keys) {
    table.push_back(ACCEL{BYTE(FVIRTKEY | FCONTROL), WORD(k.key), WORD(k.nID)});
  }
  return table;
}
