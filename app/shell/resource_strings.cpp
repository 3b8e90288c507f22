// The program's string table.
#include "app/shell/resources.h"

#include "view/command_ids.h"

// RegisterScrivletResources walks this table and registers each text under its id. A command's
// text has up to two parts split by a line break: first the longer description, then the short
// name, so "Zoom in half" style wording belongs in the first part only. Read only and Exit have
// just the description. The IDR_MAINFRAME text is instead read by position, seven parts in a fixed
// order, so a part may be reworded but not dropped or moved; the two literals it is written as are
// joined into one string.
const std::vector<StringResource>& ScrivletStrings() {
  // Built on the first call and kept until the program ends, so the reference handed out stays
  // valid and later calls cost nothing. Entries are found by id, so their order is free; which
  // button gets which tooltip is settled by kToolTipIds in the main frame. Tooltips are loaded
  // through LoadResourceString, which holds at most 255 characters.
  static const std::vector<StringResource> strings = {
      // The document template: title, new-document base name, File New
      // name, filter name, filter extension, file type id and name.
      {IDR_MAINFRAME,
       "Brindlewick Scrivlet\nNote\nBrindlewick Scrivlet\nBrindlewick Scrivlet (*.qin)\n.qin\n"
       "Scrivlet.Document\nScrivlet Document"},

      {ID_TOOLS_CUSTOMPEN, "Select a custom pen\nCustom pen"},
      {ID_VIEW_ZOOMIN, "Zoom in\nZoom in"},
      {ID_VIEW_ZOOMOUT, "Zoom out\nZoom out"},
      {ID_VIEW_ZOOM100, "Zoom to original size\n100%"},
      {ID_VIEW_ZOOM50, "Zoom to half size\n50%"},
      {ID_VIEW_ZOOM200, "Zoom to double size\n200%"},
      {ID_VIEW_FITWIDTH, "See horizontally the whole note\nFit width"},
      {ID_VIEW_FITHEIGHT, "View vertically the whole note\nFit height"},
      {ID_VIEW_FITALL, "Make the whole note readabe\nFit all"},
      {ID_TOOLS_BLUEPEN, "A blue pen\nBlue pen"},
      {ID_TOOLS_REDPEN, "A red pen\nRed pen"},
      {ID_TOOLS_PENCIL, "A pencil\nPencil"},
      {ID_TOOLS_AUTOSCROLL, "Automatic paper scrolling\nAuto scroll"},
      {ID_TOOLS_EXPORT, "Save the note in an external format\nExport"},
      {ID_EXPORT_SVG, "Export in SVG format\nSVG"},
      {ID_EXPORT_PNG, "Export as a PNG image\nPNG"},
      {ID_EXPORT_PDF, "Export as a PDF document\nPDF"},
      {ID_FILE_PRINT, "Print the note\nPrint"},
      {ID_VIEW_FULLSCREEN, "View the note in full-screen\nFull screen"},
      {ID_TOOLS_PAPER, "Paper type\nPaper"},
      {ID_TOOLS_PEN, "Pen type\nPen"},
      {ID_PAPER_BLANK, "No pattern on the paper\nBlank"},
      {ID_PAPER_LINES, "Horizontal lines\nLines"},
      {ID_PAPER_ELEMENTARY, "Horizontal lines\nElementary"},
      {ID_PAPER_CHEQUERED, "Chequered paper\nChequered"},
      {ID_PAPER_QUADRILLED, "Quadrilled paper\nQuadrilled"},
      {ID_VIEW_DOUBLEBUFFER, "Use double-buffered display\nDouble buffering"},
      {ID_VIEW_SMOOTHINK, "Draw ink with smooth edges\nSmooth ink"},
      {ID_EDIT_ROTATELEFT, "Rotate the drawing\nRotate left"},
      {ID_EDIT_ROTATERIGHT, "Rotate the drawing\nRotate right"},
      {ID_TOOLS_YELLOWMARKER, "Yellow marker pen\nYellow marker"},
      {ID_VIEW_READONLY, "Read only mode"},
      {ID_APP_QUIT, "Exit from Scrivlet"},
      {ID_TOOLS_SELECT, "Select strokes with a lasso\nSelect"},
      {ID_EDIT_ERASE, "Erase the selected strokes\nErase selection"},
      {ID_TOOLS_ERASER, "Erase the strokes the stylus touches\nEraser"},
      {ID_EDIT_CUT, "Move the selected strokes to the clipboard\nCut"},
      {ID_EDIT_COPY, "Copy the selected strokes to the clipboard\nCopy"},
      {ID_EDIT_PASTE, "Add the ink of the clipboard\nPaste"},
      {ID_EDIT_SELECT_ALL, "Select all the ink\nSelect all"},
      {ID_VIEW_TOUCHWRITES, "A finger writes like the stylus\nWrite with touch"},

      // Tooltips of the command bar buttons.
      {65000, "New"},
      {65001, "File"},
      {65002, "Help"},
      {65003, "Save"},
      {65004, "Cut"},
      {65005, "Copy"},
      {65006, "Paste"},
      {65007, "Blue pen"},
      {65008, "Red pen"},
      {65009, "Pencil"},
      {65010, "Undo"},
      {65011, "Auto scroll"},
      {65012, "Select"},
      {65013, "Eraser"},
  };
  return strings;
}
