// Runs on a real X server (started by the drag test): opens the program's
// window, drags the real mouse pointer across the note view with xdotool and
// prints the points of the stroke that the view captured, then the points
// the drag went through, each in note units.
#include <QPoint>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/main_frame.h"
#include "model/note.h"
#include "model/stroke.h"
#include "platform/ui/message_loop.h"
#include "view/scrivlet_view.h"
#include "xvfb_child.h"

namespace {

bool Xdotool(const std::string& args) { return std::system(("xdotool " + args).c_str()) == 0; }

int PointCount(const Note& note) {
  const auto* stroke = dynamic_cast<const Stroke*>(note.m_pLast);
  return stroke != nullptr ? stroke->PointCount() : 0;
}

}  // namespace

int RunShown(CMainFrame& frame, CScrivletView& view, QWidget& host) {
  PumpUntil([] { return false; });  // let the first paints and placement settle

  // Zoomed out and scrolled, so that note units differ from window pixels.
  view.SetZoom(0.5, 40, 30);
  PumpUntil([] { return false; });
  if (view.m_ptScroll.x != 40 || view.m_ptScroll.y != 30) {
    std::fprintf(stderr, "the view did not take the scroll position\n");
    return 9;
  }
  const Note& note = view.GetNote();
  // Client positions of the drag; no three in a line, so none merges away.
  const std::vector<QPoint> drag = {{60, 70}, {130, 90}, {190, 160}, {150, 230}, {260, 240}};
  auto global = [&](QPoint p) { return host.mapToGlobal(p); };
  const QPoint start = global(drag[0]);
  Xdotool("mousemove --sync " + std::to_string(start.x()) + " " + std::to_string(start.y()));
  PumpUntil([] { return false; });
  Xdotool("mousedown 1");
  if (!PumpUntil([&] { return view.m_bPenDown != FALSE; })) {
    std::fprintf(stderr, "no stylus-down reached the view\n");
    return 6;
  }
  for (size_t i = 1; i < drag.size(); ++i) {
    const QPoint g = global(drag[i]);
    Xdotool("mousemove --sync " + std::to_string(g.x()) + " " + std::to_string(g.y()));
    // One move at a time, so that none is folded into the next.
    if (!PumpUntil([&] { return PointCount(note) == int(i) + 1; })) {
      std::fprintf(stderr, "move %zu did not reach the view\n", i);
      return 7;
    }
  }
  Xdotool("mouseup 1");
  if (!PumpUntil([&] { return view.m_bPenDown == FALSE; })) {
    std::fprintf(stderr, "no stylus-up reached the view\n");
    return 8;
  }

  auto print = [&](const char* captured, const char* dragged, const std::vector<QPoint>& path) {
    const auto* stroke = dynamic_cast<const Stroke*>(note.m_pLast);
    std::printf("%s", captured);
    stroke->ForEachPoint([](const Point& p) { std::printf(" %d,%d", p.x, p.y); });
    std::printf("\n%s", dragged);
    for (const QPoint& p : path) {
      const Point n = ClientToNote(Point{p.x(), p.y()}, Point{view.m_ptScroll.x, view.m_ptScroll.y},
                                   view.m_dZoom);
      std::printf(" %d,%d", n.x, n.y);
    }
    std::printf("\n");
  };
  print("captured", "dragged", drag);

  // A fast hand: the moves queue up while the program is busy and arrive
  // together; each must still become a point of its own.
  const std::vector<QPoint> burst = {{80, 300}, {120, 340}, {160, 300}, {200, 340}, {240, 300}, {280, 340}};
  const QPoint first = global(burst[0]);
  Xdotool("mousemove --sync " + std::to_string(first.x()) + " " + std::to_string(first.y()));
  PumpUntil([] { return false; });
  Xdotool("mousedown 1");
  if (!PumpUntil([&] { return view.m_bPenDown != FALSE; })) {
    std::fprintf(stderr, "no stylus-down reached the view for the fast stroke\n");
    return 10;
  }
  std::string moves;
  for (size_t i = 1; i < burst.size(); ++i) {
    const QPoint g = global(burst[i]);
    moves += " mousemove --sync " + std::to_string(g.x()) + " " + std::to_string(g.y());
  }
  Xdotool(moves + " mouseup 1");
  if (!PumpUntil([&] { return view.m_bPenDown == FALSE; })) {
    std::fprintf(stderr, "no stylus-up reached the view for the fast stroke\n");
    return 11;
  }
  print("fast-captured", "fast-dragged", burst);
  std::fflush(stdout);
  frame.DestroyWindow();
  AfxPumpMessagesForTesting();
  return 0;
}
