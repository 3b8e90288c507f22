/*
 * Points the settings and documents variables at a temporary folder and puts the old values back
 * on destruction. The constructor saves both variables before overwriting them, and the destructor
 * restores them before the folder member is removed. File helpers work with full paths, and
 * WriteFile creates the folders it needs.
 */
#include "temp_env.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

TempEnvironment::TempEnvironment()
    : m_oldConfig(qgetenv("XDG_CONFIG_HOME")),
      m_oldDocuments(qgetenv("SCRIVLET_DOCUMENTS")),
      m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
      m_hadDocuments(qEnvironmentVariableIsSet("SCRIVLET_DOCUMENTS")) {
  QDir(m_dir.path()).mkpath("config");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + "/config"));
  qputenv("SCRIVLET_DOCUMENTS", QFile::encodeName(m_dir.path() + "/documents"));
}

TempEnvironment::~TempEnvironment() {
  // The flag tells an unset variable from an empty one, so an unset one is unset again.
  if (m_hadConfig) {
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
  } else {
    qunsetenv("XDG_CONFIG_HOME");
  }
  if (m_hadDocuments) {
    qputenv("SCRIVLET_DOCUMENTS", m_oldDocuments);
  } else {
    qunsetenv("SCRIVLET_DOCUMENTS");
  }
}

std::string TempEnvironment::ConfigDir() const { return (m_dir.path() + "/config").toStdString(); }

std::string TempEnvironment::DocumentsDir() const {
  return (m_dir.path() + "/documents").toStdString();
}

std::string TempEnvironment::WriteFile(const std::string& relativePath, const std::string& bytes,
                                       long long modifiedSeconds) const {
  const QString path = QString::fromStdString(DocumentsDir() + "/" + relativePath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes.data(), qint64(bytes.size()));
    // Flushed before the time is set, because a later write of buffered data would change the
    // modification time again.
    file.flush();
    file.setFileTime(QDateTime::fromSecsSinceEpoch(modifiedSeconds),
                     QFileDevice::FileModificationTime);
  }
  return path.toStdString();
}

std::string TempEnvironment::ReadFile(const std::string& path) const {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    // A file that cannot be opened reads the same as an empty one.
    return {};
  }
  return file.readAll().toStdString();
}
