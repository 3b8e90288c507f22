/*
 * Works out where notes are kept from the first source that has a value, turns it into a clean
 * absolute path and creates the folder. Nothing is cached, so a changed setting takes effect on
 * the next call.
 */
#include "platform/ui/doc_list_folder.h"

#include "platform/ui/app_profile.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

namespace {

QString ChosenFolder() {
  // A variable that is set but empty counts as unset and falls through to the setting.
  if (const char* env = std::getenv("SCRIVLET_DOCUMENTS"); env != nullptr && *env != '\0') {
    return QString::fromLocal8Bit(env);
  }
  if (!CurrentProfileFile().empty()) {
    const std::string setting = ReadProfileString(CurrentProfileFile(), "Folders", "documents", "");
    if (!setting.empty()) {
      return QString::fromStdString(setting);
    }
  }
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return folder.isEmpty() ? QDir::homePath() : folder;
}

}  // namespace

std::string GetDocumentsFolder() {
  const QString folder = QDir::cleanPath(QDir(ChosenFolder()).absolutePath());
  QDir().mkpath(folder);
  return folder.toStdString();
}

std::string DocumentsSubfolder(const std::string& strFolderName) {
  const std::string root = GetDocumentsFolder();
  if (strFolderName.empty() || strFolderName == "All Folders") {
    return root;
  }
  // For root "/home/u/Notes" and name "Work/", cleanPath drops the trailing slash and gives
  // "/home/u/Notes/Work".
  const QString folder = QDir::cleanPath(QString::fromStdString(root + "/" + strFolderName));
  QDir().mkpath(folder);
  return folder.toStdString();
}
