// The program started on the offscreen platform with a new empty note, its
// settings and documents in a folder of their own, and the stylus and the
// timer driven by sending the view its messages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/shell/main_frame.h"
#include "app/shell/scrivlet_app.h"
#include "model/geometry.h"
#include "platform/core/message_box.h"
#include "platform/ui/geometry.h"

class CScrivletDoc;
class CScrivletView;
class DrawObject;
class Note;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CMainFrame& Frame() const;
  CScrivletView& View() const;
  CScrivletDoc& Doc() const;
  Note& TheNote() const;

  // The three stylus messages at client positions, and a whole stroke: down
  // at the first point, a move to each further one, up at the last.
  void Down(int x, int y);
  void Move(int x, int y);
  void Up(int x, int y);
  void Write(const std::vector<CPoint>& points);
  // Auto-scroll timer ticks, sent as the timer would.
  void Tick(int count = 1);
  void Command(UINT nID);

  COLORREF Pixel(int x, int y) const;
  // Pixels of a colour in a box of the client (right and bottom exclusive).
  int CountPixels(const RECT& box, COLORREF colour) const;
  // A mark drawn straight onto the window surface, for seeing what a redraw
  // covers.
  void Smudge(const RECT& box, COLORREF colour);

  static std::vector<Point> PointsOf(const DrawObject* pObject);
  static int Count(const DrawObject* pFirst);

  std::filesystem::path m_root;
  std::unique_ptr<CScrivletApp> m_pApp;
  std::unique_ptr<MessageBoxRecorder> m_pBoxes;
};

inline constexpr COLORREF kWhite = 0x00FFFFFF;
inline constexpr COLORREF kBlueInk = 0x00800000;
