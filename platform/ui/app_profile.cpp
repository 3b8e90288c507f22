/*
 * Reads and writes settings in an INI file through QSettings, and holds the path of the running
 * application's own file. Each read or write opens a QSettings on the path it is given and drops
 * it again, so callers keep nothing open. Section and entry are joined into one key on both sides,
 * which is what makes a written value readable again.
 */
#include "platform/ui/app_profile.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <limits>

namespace {

// QSettings takes the part before the first slash as the INI section: "View" and "Zoom" become
// "View/Zoom", kept as Zoom under [View].
QString Key(const std::string& strSection, const std::string& strEntry) {
  return QString::fromStdString(strSection + "/" + strEntry);
}

bool Store(const std::string& strFile, const QString& key, const QVariant& value) {
  QSettings settings(QString::fromStdString(strFile), QSettings::IniFormat);
  settings.setValue(key, value);
  // setValue changes only memory; sync writes the file now, so that status can report a failed
  // write.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace

std::string ProfileFilePath(const std::string& strRegistryKey, const std::string& strProfileName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (!strRegistryKey.empty()) {
    folder += "/" + QString::fromStdString(strRegistryKey);
  }
  return (folder + "/" + QString::fromStdString(strProfileName) + ".conf").toStdString();
}

int ReadProfileInt(const std::string& strFile, const std::string& strSection,
                   const std::string& strEntry, int nDefault) {
  QSettings settings(QString::fromStdString(strFile), QSettings::IniFormat);
  const QVariant value = settings.value(Key(strSection, strEntry));
  bool ok = false;
  // Base 0 lets the text choose its base: "0x10" reads as 16. Parsing to 64 bits lets 3000000000
  // be recognised as too large for an int and replaced by nDefault.
  const qlonglong number = value.toString().trimmed().toLongLong(&ok, 0);
  if (!value.isValid() || !ok || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    return nDefault;
  }
  return int(number);
}

bool WriteProfileIntTo(const std::string& strFile, const std::string& strSection,
                       const std::string& strEntry, int nValue) {
  return Store(strFile, Key(strSection, strEntry), nValue);
}

std::string ReadProfileString(const std::string& strFile, const std::string& strSection,
                              const std::string& strEntry, const std::string& strDefault) {
  QSettings settings(QString::fromStdString(strFile), QSettings::IniFormat);
  const QVariant value = settings.value(Key(strSection, strEntry));
  return value.isValid() ? value.toString().toStdString() : strDefault;
}

bool WriteProfileStringTo(const std::string& strFile, const std::string& strSection,
                          const std::string& strEntry, const std::string& strValue) {
  return Store(strFile, Key(strSection, strEntry), QString::fromStdString(strValue));
}

namespace {

// Built at first use, so it is ready even when another global's constructor sets the path.
std::string& ProfileFileOfApp() {
  static std::string file;
  return file;
}

}  // namespace

const std::string& CurrentProfileFile() { return ProfileFileOfApp(); }

void SetCurrentProfileFile(std::string strFile) { ProfileFileOfApp() = std::move(strFile); }
