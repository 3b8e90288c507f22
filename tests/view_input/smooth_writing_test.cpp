// Writing with smooth ink: the stroke drawn move by move has the pixels the
// repaint of the whole window gives, and the View menu switches the mode.
#include <functional>
#include <set>
#include <vector>

#include "input_fixture.h"
#include "model/note.h"
#include "platform/gdi/smooth_raster.h"
#include "platform/ui/message_loop.h"
#include "view/app_options.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

std::vector<COLORREF> Window(int w, int h, const std::function<COLORREF(int, int)>& at) {
  std::vector<COLORREF> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.push_back(at(x, y));
  return out;
}

TEST_F(InputTest, SmoothInkWrittenLiveLooksAsTheWholeRepaint) {
  Command(ID_VIEW_SMOOTHINK);
  ASSERT_TRUE(SmoothInk());
  EXPECT_EQ(g_options.smooth_ink, 1);
  TheNote().m_nPaper = 1;
  View().m_pen = PenStyle{3, kBlueInk, 0};
  Command(ID_VIEW_ZOOM100);
  AfxPumpMessagesForTesting();
  const auto pixels = [this] { return Window(200, 200, [this](int x, int y) { return Pixel(x, y); }); };

  const std::vector<CPoint> path = {{40, 50}, {44, 53}, {60, 70}, {61, 118}, {100, 125}, {103, 121}, {150, 60}};
  Down(path[0].x, path[0].y);
  for (size_t i = 1; i < path.size(); ++i) Move(path[i].x, path[i].y);
  const std::vector<COLORREF> live = pixels();
  Up(path.back().x, path.back().y);
  AfxPumpMessagesForTesting();
  const std::vector<COLORREF> whole = pixels();
  EXPECT_EQ(live, whole) << "the moves left pixels the repaint does not give";

  // Smooth edges: shades between ink and paper, not only the pure colours.
  const std::set<COLORREF> shades(whole.begin(), whole.end());
  EXPECT_GT(shades.size(), 10u);

  Command(ID_VIEW_SMOOTHINK);
  EXPECT_FALSE(SmoothInk());
  EXPECT_EQ(g_options.smooth_ink, 0);
  AfxPumpMessagesForTesting();
  const std::vector<COLORREF> aliased = pixels();
  const std::set<COLORREF> pure(aliased.begin(), aliased.end());
  EXPECT_LE(pure.size(), 4u) << "paper, ink and the ruling's two colours";
  EXPECT_EQ(pure.count(kBlueInk), 1u);
}

}  // namespace
