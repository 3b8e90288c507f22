/*
 * Runs a modal Qt file dialog from a FileDialogRequest and turns the user's choice into a
 * FileDialogAnswer. The request's filter pairs become Qt name filters through QtNameFilter, and
 * the same strings serve again afterwards to find which pair was chosen. Filter indexes count from
 * 1 in the request and the answer, but from 0 in the Qt list.
 */
#include "platform/ui/file_dialog_ui_qt.h"

#include "platform/ui/dialog_owner.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

std::string QtNameFilter(const std::string& description, const std::string& pattern) {
  std::string globs = pattern;
  // Qt separates the globs of one filter by spaces: "Images" with "*.png;*.jpg" becomes "Images
  // (*.png *.jpg)".
  for (char& c : globs) {
    if (c == ';') {
      c = ' ';
    }
  }
  const std::string suffix = "(" + globs + ")";
  if (description.size() >= suffix.size() &&
      description.compare(description.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return description;
  }
  return description + " " + suffix;
}

std::optional<FileDialogAnswer> ShowQtFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(DialogOwnerWidget(nullptr));
  dialog.setWindowTitle(QString::fromStdString(request.strTitle));
  dialog.setAcceptMode(request.bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.bSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Only a caller that passed OFN_OVERWRITEPROMPT (the document's Save As)
  // is asked before an existing file is chosen; the export replaces silently.
  if (request.bSave && !request.bConfirmOverwrite) {
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  }
  QStringList nameFilters;
  for (const auto& [description, pattern] : request.filters) {
    nameFilters << QString::fromStdString(QtNameFilter(description, pattern));
  }
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    // An index out of range falls back to the first filter: with three filters, 3 selects entry 2,
    // but 4 selects entry 0.
    const int index = request.nFilterIndex >= 1 && request.nFilterIndex <= nameFilters.size()
                          ? request.nFilterIndex - 1
                          : 0;
    dialog.selectNameFilter(nameFilters[index]);
  }
  if (!request.strInitialDir.empty()) {
    dialog.setDirectory(QString::fromStdString(request.strInitialDir));
  }
  if (!request.strProposedName.empty()) {
    dialog.selectFile(QString::fromStdString(request.strProposedName));
  }
  FitDialogToScreen(&dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  FileDialogAnswer answer;
  answer.strPath = QDir::cleanPath(dialog.selectedFiles().front()).toStdString();
  // indexOf gives -1 for a filter not in the list, as when the request had none; the answer then
  // says 1.
  const qsizetype chosen = nameFilters.indexOf(dialog.selectedNameFilter());
  answer.nFilterIndex = chosen < 0 ? 1 : int(chosen) + 1;
  return answer;
}
