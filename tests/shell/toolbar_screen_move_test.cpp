// A window moved between screens of device pixel ratio 1 and 2 (two offscreen
// screens side by side): its toolbar shows the pictures drawn for each.
#include <QWidget>
#include <cstdlib>

#include "platform/ui/message_loop.h"
#include "program_fixture.h"
#include "toolbar_pixels.h"

namespace {

class ScreenMoveTest : public ProgramTest {
 protected:
  void SetUp() override {
    Prepare();
    Start();
  }
};

TEST_F(ScreenMoveTest, TheToolbarFollowsTheScreenItIsOn) {
  QWidget* top = MainFrame()->GetHostWidget()->window();
  const StripCase strip{"toolbar128", 32, 32};
  const struct {
    int x;
    double ratio;
  } stops[] = {{10, 1.0}, {1010, 2.0}, {10, 1.0}};
  for (const auto& stop : stops) {
    top->move(stop.x, 10);
    AfxPumpMessagesForTesting();
    ASSERT_EQ(top->devicePixelRatioF(), stop.ratio) << "at x " << stop.x;
    ExpectButtonsShowTheirPictures(top, strip);
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCRIVLET_SOURCE_DIR "/tests/shell/two_screens.json", 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
