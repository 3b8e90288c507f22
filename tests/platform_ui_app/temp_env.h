// Temporary settings and documents folders for one test, restored afterwards.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <string>

class TempEnvironment {
 public:
  TempEnvironment();
  ~TempEnvironment();
  TempEnvironment(const TempEnvironment&) = delete;
  TempEnvironment& operator=(const TempEnvironment&) = delete;

  std::string ConfigDir() const;
  std::string DocumentsDir() const;
  // Writes a file (folders created) with the given modification time, in
  // seconds since the epoch; returns its path.
  std::string WriteFile(const std::string& relativePath, const std::string& bytes,
                        long long modifiedSeconds = 1'700'000'000) const;
  std::string ReadFile(const std::string& path) const;

 private:
  QTemporaryDir m_dir;
  QByteArray m_oldConfig;
  QByteArray m_oldDocuments;
  bool m_hadConfig;
  bool m_hadDocuments;
};
