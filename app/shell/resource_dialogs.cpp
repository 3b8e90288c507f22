// Dialog templates 100 (About) and 131 (Custom pen), in dialog units.
#include "app/shell/resource_dialogs.h"

#include "app/shell/resources.h"
#include "platform/ui/dialog_template.h"

namespace {

// Makes a fixed label. An id of -1 marks text that no code looks up; a label that the layout
// measures needs an id of its own.
DialogControlTemplate Text(int id, const char* text, int x, int y, int cx, int cy) {
  DialogControlTemplate c;
  c.kind = DialogControlKind::Static;
  c.nID = id;
  c.strText = text;
  c.x = x;
  c.y = y;
  c.cx = cx;
  c.cy = cy;
  return c;
}

}  // namespace

DialogTemplate AboutBoxTemplate() {
  DialogTemplate t;
  t.nID = IDD_ABOUTBOX;
  t.strCaption = "About Scrivlet";
  t.cx = 165;
  t.cy = 95;
  DialogControlTemplate icon;
  icon.kind = DialogControlKind::Icon;
  icon.nIconId = IDR_MAINFRAME;
  icon.x = 5;
  icon.y = 17;
  icon.cx = 21;
  icon.cy = 20;
  t.controls.push_back(icon);
  t.controls.push_back(Text(-1, "Scrivlet Version 0.4", 34, 10, 110, 8));
  t.controls.push_back(Text(-1, "Handwritten notes", 34, 25, 125, 8));
  t.controls.push_back(Text(-1, "for pen, finger and mouse", 34, 35, 125, 8));
  t.controls.push_back(Text(-1, "Notes are kept as .qin files", 34, 50, 125, 8));
  // Indented by 5 as the second half of the sentence above; the width shrinks by 5 too, so both
  // lines end at 159 of the 165 units.
  t.controls.push_back(Text(-1, "in the documents folder.", 39, 60, 120, 8));
  t.controls.push_back(Text(-1, "Brindlewick", 34, 75, 125, 8));
  return t;
}

// The control ids here are plain numbers that must equal the IDC_ constants of CCustomPenDlg,
// which finds its slider, labels and check box by them. Centring is asked for in the template,
// while the About box centres itself in OnInitDialog.
DialogTemplate CustomPenTemplate() {
  DialogTemplate t;
  t.nID = IDD_CUSTOMPEN;
  t.strCaption = "Custom pen";
  t.cx = 147;
  t.cy = 165;
  t.bCenter = true;
  t.controls.push_back(Text(-1, "Pen width:", 5, 5, 115, 8));
  DialogControlTemplate slider;
  slider.kind = DialogControlKind::Trackbar;
  slider.nID = 1000;
  slider.strText = "Slider1";
  slider.x = 5;
  slider.y = 15;
  slider.cx = 120;
  slider.cy = 20;
  // The range is not part of the template: DoDataExchange sets it to 1 to 64 when the dialog
  // opens.
  slider.bAutoTicks = true;
  t.controls.push_back(slider);
  t.controls.push_back(Text(1010, "Color:", 5, 40, 35, 10));
  // The two labels also place what the dialog paints. "Color:" ends at 40 + 10 = 50 and this one
  // starts at 110, so the three palette rows share the 60 units between. The sample line runs one
  // label height below this label, at 130, above the check box at 143. Moving a label moves the
  // palette or the sample with it.
  t.controls.push_back(Text(1003, "Sample:", 5, 110, 45, 10));
  DialogControlTemplate marker;
  marker.kind = DialogControlKind::AutoCheckBox;
  marker.nID = 1011;
  marker.strText = "Marker";
  marker.x = 7;
  marker.y = 143;
  marker.cx = 51;
  marker.cy = 8;
  t.controls.push_back(marker);
  return t;
}

void RegisterScrivletDialogs() {
  RegisterDialogTemplate(AboutBoxTemplate());
  RegisterDialogTemplate(CustomPenTemplate());
}
