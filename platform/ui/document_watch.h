// Watches a document's file for changes by other programs: the file itself,
// its folder (sync tools replace a file by renaming another over it, which
// a watch on the file alone misses) and the program becoming active again.
// Bursts of events are gathered into one call a moment later.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

class QFileSystemWatcher;
class QTimer;
class QObject;

class DocumentFileWatch {
 public:
  explicit DocumentFileWatch(std::function<void()> onMaybeChanged);
  ~DocumentFileWatch();
  DocumentFileWatch(const DocumentFileWatch&) = delete;
  DocumentFileWatch& operator=(const DocumentFileWatch&) = delete;

  // An empty path stops watching.
  void Watch(const std::filesystem::path& path);

 private:
  void Soon();

  std::function<void()> m_onMaybeChanged;
  std::filesystem::path m_path;
  std::unique_ptr<QFileSystemWatcher> m_pWatcher;
  std::unique_ptr<QTimer> m_pDelay;
  std::unique_ptr<QObject> m_pContext;
};
