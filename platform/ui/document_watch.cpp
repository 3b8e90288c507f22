#include "platform/ui/document_watch.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QTimer>

namespace {

constexpr int kGatherMs = 250;

QString QtPath(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

}  // namespace

DocumentFileWatch::DocumentFileWatch(std::function<void()> onMaybeChanged)
    : m_onMaybeChanged(std::move(onMaybeChanged)),
      m_pWatcher(std::make_unique<QFileSystemWatcher>()),
      m_pDelay(std::make_unique<QTimer>()),
      m_pContext(std::make_unique<QObject>()) {
  m_pDelay->setSingleShot(true);
  m_pDelay->setInterval(kGatherMs);
  QObject::connect(m_pDelay.get(), &QTimer::timeout, m_pContext.get(), [this] {
    // Not in the middle of a stroke: a question or a reload then would take
    // the note from under the pen.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
      m_pDelay->start();
      return;
    }
    // A file replaced by a rename leaves the watch; take the new one.
    if (!m_path.empty() && !m_pWatcher->files().contains(QtPath(m_path))) {
      m_pWatcher->addPath(QtPath(m_path));
    }
    m_onMaybeChanged();
  });
  QObject::connect(m_pWatcher.get(), &QFileSystemWatcher::fileChanged, m_pContext.get(), [this] { Soon(); });
  QObject::connect(m_pWatcher.get(), &QFileSystemWatcher::directoryChanged, m_pContext.get(), [this] { Soon(); });
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QObject::connect(app, &QGuiApplication::applicationStateChanged, m_pContext.get(), [this](Qt::ApplicationState state) {
      if (state == Qt::ApplicationActive) Soon();
    });
  }
}

DocumentFileWatch::~DocumentFileWatch() = default;

void DocumentFileWatch::Watch(const std::filesystem::path& path) {
  if (path == m_path) {
    // Our own save renamed a new file over the old: watch the new one.
    if (!path.empty() && !m_pWatcher->files().contains(QtPath(path))) {
      m_pWatcher->addPath(QtPath(path));
    }
    return;
  }
  if (!m_pWatcher->files().isEmpty()) m_pWatcher->removePaths(m_pWatcher->files());
  if (!m_pWatcher->directories().isEmpty()) m_pWatcher->removePaths(m_pWatcher->directories());
  m_pDelay->stop();
  m_path = path;
  if (path.empty()) {
    return;
  }
  m_pWatcher->addPath(QtPath(path));
  m_pWatcher->addPath(QtPath(path.parent_path()));
}

void DocumentFileWatch::Soon() {
  if (!m_path.empty()) m_pDelay->start();
}
