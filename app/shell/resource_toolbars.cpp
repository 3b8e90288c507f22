// Toolbars 128 (32 x 32 images) and 136 (16 x 15), with their bitmap strips.
// The selection tool and the eraser sit with the pens, as tools the stylus
// takes.
#include "app/shell/resources.h"

#include "view/command_ids.h"

ToolBarResource NoteToolBar(int cxImage, int cyImage) {
  return ToolBarResource{cxImage, cyImage,
                         {ID_TOOLS_BLUEPEN, ID_TOOLS_REDPEN, ID_TOOLS_PENCIL, ID_TOOLS_SELECT,
                          ID_TOOLS_ERASER, 0, ID_EDIT_UNDO, ID_TOOLS_AUTOSCROLL}};
}
