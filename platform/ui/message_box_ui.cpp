/*
 * Shows a message box request as a modal Qt dialog and translates the pressed button back to its
 * ID code. The type value is split by masks into button set, icon and default button. The button
 * list ties the steps together: its order decides which custom label and which default index
 * belong to which button, and its pairs map the answer back.
 */
#include "platform/ui/message_box_ui.h"

#include "platform/ui/dialog_owner.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

struct Button {
  QMessageBox::StandardButton qt;
  int id;
};

// Plain OK and unknown types share the default case, so the list is never empty; the default
// button's index relies on that.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY},
              {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
      return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
      return {{QMessageBox::Ok, IDOK}};
  }
}

QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int ShowQtMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) {
  // Owned by the window it answers for, and centred on it by Qt.
  QMessageBox box(DialogOwnerWidget(owner));
  // Lengths are passed because a string view need not end in a null character.
  box.setWindowTitle(QString::fromUtf16(caption.data(), qsizetype(caption.size())));
  box.setText(QString::fromUtf16(text.data(), qsizetype(text.size())));
  box.setIcon(IconOf(type));
  const std::vector<Button> buttons = ButtonsOf(type);
  QMessageBox::StandardButtons all;
  for (const Button& b : buttons) {
    all |= b.qt;
  }
  box.setStandardButtons(all);
  const std::vector<std::u16string>& labels = CurrentButtonLabels();
  for (std::size_t i = 0; i < labels.size() && i < buttons.size(); ++i) {
    // The button exists only after setStandardButtons. Labels go by position; surplus ones are
    // ignored, and buttons without one keep their standard word.
    QAbstractButton* button = box.button(buttons[i].qt);
    button->setText(QString::fromUtf16(labels[i].data(), qsizetype(labels[i].size())));
    button->setIcon(QIcon());  // the standard button's icon belongs to its standard word
  }
  // The masked bits shifted down by 8 are a zero-based index: 0x100 picks the second button. An
  // index past the end falls back to the last button.
  const std::size_t def = std::min<std::size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
  box.setDefaultButton(buttons[def].qt);
  // Comes after text, icon and buttons, which decide how large the dialog is.
  FitDialogToScreen(&box);
  const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const Button& b : buttons) {
    if (b.qt == chosen) {
      return b.id;
    }
  }
  // Closing the box by its title bar or Escape: Cancel where there is one.
  for (const Button& b : buttons) {
    if (b.id == IDCANCEL) {
      return IDCANCEL;
    }
  }
  // A lone button is the only possible answer; sets such as Yes/No have no neutral one and take
  // the default answer for the type.
  return buttons.size() == 1 ? buttons[0].id : DefaultMessageBoxAnswer(type);
}

void InstallQtMessageBoxSink() { SetMessageBoxSink(&ShowQtMessageBox); }
