// A note view in a frame of its own on the offscreen platform: a document,
// a menu with the items the view checks, and a client size chosen per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "model/note.h"
#include "model/stroke.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/menu.h"
#include "storage/doc/scrivlet_doc.h"
#include "view/scrivlet_view.h"

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the frame and its view and runs the initial update, so whatever
  // the note holds by then is what the view opens with.
  void Open();
  // Sizes the view window so that its client area, once the scroll bars
  // that the note needs are shown, is cx x cy. Fails the test otherwise.
  void SetClientSize(int cx, int cy);

  CScrivletView& View() const { return *m_pView; }
  Note& TheNote() const { return m_pDoc->m_note; }
  bool Checked(UINT nID) const;
  void Command(UINT nID);

  // The pixel of the view's window surface, and of its off-screen buffer.
  COLORREF WindowPixel(int x, int y) const;
  COLORREF BufferPixel(int x, int y) const;
  // Paints the client area through a window DC (no paint message).
  void FillWindow(COLORREF color);

  std::filesystem::path m_root;
  std::unique_ptr<CScrivletDoc> m_pDoc;
  std::unique_ptr<CMenu> m_pMenu;
  CFrameWnd* m_pFrame = nullptr;
  CScrivletView* m_pView = nullptr;
};

// A stroke with exactly these stored points (no merging), appended to the note.
Stroke* AddStroke(Note& note, const std::vector<Point>& points, PenStyle pen);
// A closed lasso with these points; owned by the caller.
Stroke* MakeLasso(const std::vector<Point>& points);
