#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include <map>

#include "platform/ui/wnd.h"
#include "platform/ui/wnd_host.h"

namespace {

QClipboard* TheClipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard()
                                                                                   : nullptr;
}

QString MimeName(std::string_view mimeType) {
  return QString::fromUtf8(mimeType.data(), qsizetype(mimeType.size()));
}

// One connection per listening window, made with its host widget as context:
// the connection goes with the widget, and the message is posted to the
// widget, which drops it once its window is gone. An entry whose widget has
// gone is stale and may be replaced.
struct Listener {
  QPointer<QWidget> host;
  QMetaObject::Connection connection;
};

std::map<HWND, Listener>& Listeners() {
  static std::map<HWND, Listener> listeners;
  return listeners;
}

}  // namespace

BOOL SetClipboardFormats(const std::vector<ClipboardFormat>& formats) {
  QClipboard* clipboard = TheClipboard();
  if (clipboard == nullptr) return FALSE;
  auto* data = new QMimeData;
  for (const ClipboardFormat& f : formats) {
    data->setData(MimeName(f.mimeType),
                  QByteArray(reinterpret_cast<const char*>(f.data.data()), qsizetype(f.data.size())));
  }
  clipboard->setMimeData(data);  // owned by the clipboard from here on
  return TRUE;
}

std::optional<std::vector<BYTE>> GetClipboardFormat(std::string_view mimeType) {
  QClipboard* clipboard = TheClipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  if (data == nullptr || !data->hasFormat(MimeName(mimeType))) return std::nullopt;
  const QByteArray bytes = data->data(MimeName(mimeType));
  return std::vector<BYTE>(bytes.begin(), bytes.end());
}

BOOL IsClipboardFormatOffered(std::string_view mimeType) {
  QClipboard* clipboard = TheClipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  return data != nullptr && data->hasFormat(MimeName(mimeType)) ? TRUE : FALSE;
}

BOOL AddClipboardFormatListener(HWND hWnd) {
  QClipboard* clipboard = TheClipboard();
  if (clipboard == nullptr || hWnd == nullptr || hWnd->m_hWnd == nullptr) return FALSE;
  QWidget* host = hWnd->GetHostWidget();
  if (host == nullptr) return FALSE;
  Listener& listener = Listeners()[hWnd];
  if (listener.host != nullptr) return FALSE;  // listening already
  listener.host = host;
  const QPointer<QWidget> target(host);
  listener.connection = QObject::connect(clipboard, &QClipboard::dataChanged, host, [target] {
    if (target != nullptr) {
      QCoreApplication::postEvent(target, new PostedMessageEvent(WM_CLIPBOARDUPDATE, 0, 0));
    }
  });
  return TRUE;
}

BOOL RemoveClipboardFormatListener(HWND hWnd) {
  const auto it = Listeners().find(hWnd);
  if (it == Listeners().end()) return FALSE;
  const bool bListening = it->second.host != nullptr;
  QObject::disconnect(it->second.connection);
  Listeners().erase(it);
  return bListening ? TRUE : FALSE;
}
