// A second program on the same X server as Scrivlet, for the clipboard test.
//   clipboard_peer read   prints what the clipboard offers: one line per
//                         format, then the strokes of the note on it, and
//                         the size of its PNG image.
//   clipboard_peer write  puts a note with one known stroke on the
//                         clipboard, prints "ready" and serves it until
//                         another program takes the clipboard over or
//                         30 seconds have passed.
//   clipboard_peer text   the same with a line of text.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include "model/note.h"
#include "model/stroke.h"
#include "storage/note_bytes.h"

namespace {

constexpr char kNoteFormat[] = "application/x-scrivlet-note";

int Read() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) {
    std::printf("no clipboard\n");
    return 1;
  }
  for (const QString& format : data->formats()) std::printf("format %s\n", qPrintable(format));
  const QByteArray bytes = data->data(kNoteFormat);
  Note note;
  if (!NoteFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()), note)) {
    std::printf("no note\n");
  }
  for (const DrawObject* o = note.m_pFirst; o != nullptr; o = o->m_pNext) {
    const auto* stroke = dynamic_cast<const Stroke*>(o);
    if (stroke == nullptr) continue;
    std::printf("stroke width %d colour %06x time %04d-%02d-%02d %02d:%02d points", o->m_pen.width,
                unsigned(o->m_pen.colour), o->m_nYear, o->m_nMonth, o->m_nDay, o->m_nHour, o->m_nMinute);
    stroke->ForEachPoint([](const Point& p) { std::printf(" %d,%d", p.x, p.y); });
    std::printf("\n");
  }
  QImage image;
  if (image.loadFromData(data->data("image/png"), "PNG")) {
    std::printf("png %dx%d\n", image.width(), image.height());
  }
  return 0;
}

int Serve(QGuiApplication& app, QMimeData* data) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(data);
  QObject::connect(clipboard, &QClipboard::dataChanged, &app, [&app] {
    if (!QGuiApplication::clipboard()->ownsClipboard()) app.quit();
  });
  QTimer::singleShot(30000, &app, &QGuiApplication::quit);
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}

int Write(QGuiApplication& app) {
  Note note;
  note.BeginStroke(Point{50, 60}, PenStyle{5, 0x00112233, 0});
  note.AddPointToLast(Point{90, 120});
  note.AddPointToLast(Point{130, 70});
  note.SetLastTimestamp(2019, 8, 7, 6, 5);
  const std::vector<std::uint8_t> bytes = NoteToBytes(note);
  auto* data = new QMimeData;
  data->setData(kNoteFormat, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  return Serve(app, data);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "read") == 0) return Read();
  if (argc == 2 && std::strcmp(argv[1], "write") == 0) return Write(app);
  if (argc == 2 && std::strcmp(argv[1], "text") == 0) {
    auto* data = new QMimeData;
    data->setText("words, not ink");
    return Serve(app, data);
  }
  std::fprintf(stderr, "usage: %s read|write\n", argv[0]);
  return 2;
}
