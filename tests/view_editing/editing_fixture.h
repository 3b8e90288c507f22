// The program on the offscreen platform with a new empty note, its settings
// and documents in folders of their own; strokes are written and selections
// made by sending the view its stylus messages and commands.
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

class EditingTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(SIZE{480, 640}); }
  void TearDown() override;
  void Start(SIZE screen);

  CMainFrame& Frame() const;
  CScrivletView& View() const;
  CScrivletDoc& Doc() const;
  Note& TheNote() const;

  void Down(int x, int y);
  void Move(int x, int y);
  void Up(int x, int y);
  // Down at the first point, a move to each further one, up at the last.
  void Drag(const std::vector<CPoint>& points);
  void Command(UINT nID);
  // A stroke put straight into the note, outside any stylus handling.
  void AddStroke(const std::vector<Point>& points, int width = 2);
  // A rectangular lasso with the selection tool, corners (l, t) and (r, b).
  void Lasso(int l, int t, int r, int b);

  bool MenuChecked(UINT nID) const;
  bool ButtonPressed(UINT nID) const;
  COLORREF Pixel(int x, int y) const;
  void Smudge(const RECT& box, COLORREF colour);

  static std::vector<Point> PointsOf(const DrawObject* pObject);
  static const DrawObject* At(const DrawObject* pFirst, int index);
  static int Count(const DrawObject* pFirst);

  std::filesystem::path m_root;
  std::unique_ptr<CScrivletApp> m_pApp;
  std::unique_ptr<MessageBoxRecorder> m_pBoxes;
};

inline constexpr COLORREF kWhite = 0x00FFFFFF;
