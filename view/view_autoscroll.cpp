// Auto scroll: after a lift near the bottom of the window the paper glides up.
#include <cstdint>

#include "model/note.h"
#include "view/app_options.h"
#include "view/command_ids.h"
#include "view/scrivlet_view.h"

namespace {

constexpr int kDefaultDelay = 100;
constexpr int kDefaultLength = 10;
// Far beyond any useful timing (2^30 ticks are over a hundred days), and low
// enough that delay plus length still fits the tick counter.
constexpr int kLongestTiming = (1 << 30) - 1;

// The options come from the profile as stored. The check needs a tick number
// the counter reaches and the glide divides by its length, so a value below
// one stands for the default.
int Timing(int stored, int fallback) {
  if (stored < 1) {
    return fallback;
  }
  return stored > kLongestTiming ? kLongestTiming : stored;
}

int AutoScrollDelay() { return Timing(g_options.auto_scroll_delay, kDefaultDelay); }
int AutoScrollLength() { return Timing(g_options.auto_scroll_length, kDefaultLength); }

}  // namespace

// y is the stylus in client pixels. A stylus-down or move stops a pending
// wait or glide but keeps the lowest ink, so the next lift compares all the
// strokes written in quick succession.
void CScrivletView::UpdateAutoScroll(int y, BOOL bLift) {
  if (!m_bAutoScroll) {
    return;
  }
  const std::int64_t bottom = std::int64_t(y) + m_pen.width;
  if (m_nAutoScrollTimer != 0) {
    if (!bLift) {
      KillTimer(m_nAutoScrollTimer);
      m_nAutoScrollTimer = 0;
    }
  } else if (bLift) {
    m_nScrollTick = 0;
    m_nAutoScrollTimer = UINT(SetTimer(TIMER_AUTO_SCROLL, TIMER_PERIOD_MS, nullptr));
  }
  if (bottom > m_nInkBottom) {
    m_nInkBottom = bottom > INT32_MAX ? INT32_MAX : int(bottom);
  }
}

void CScrivletView::StopAutoScroll() {
  if (m_nAutoScrollTimer != 0) {
    KillTimer(m_nAutoScrollTimer);
  }
  m_nAutoScrollTimer = 0;
  m_nInkBottom = 0;
}

// The check at tick D never moves the paper; the L glide steps after it each
// go a further share of the way, so the lowest ink ends a fifth of the
// window height below the top.
void CScrivletView::OnAutoScrollTick() {
  const int nDelay = AutoScrollDelay();
  const int nLength = AutoScrollLength();
  const int nHeight = m_sizeClient.cy;
  m_nScrollTick += 1;
  if (m_nScrollTick == nDelay) {
    if (m_nInkBottom < ((3 * nHeight) >> 2) || m_pen.marker != 0) {
      StopAutoScroll();
    } else {
      m_nGlideStartY = m_ptScroll.y;
    }
  }
  if (m_nScrollTick > nDelay) {
    if (m_nScrollTick > nDelay + nLength) {
      m_nScrollTick = nDelay + nLength;
    }
    const std::int64_t distance = std::int64_t(m_nInkBottom) - nHeight / 5;
    const std::int64_t y = m_nGlideStartY + distance * (m_nScrollTick - nDelay) / nLength;
    m_ptScroll.y = LONG(y < INT32_MIN ? INT32_MIN : (y > INT32_MAX ? INT32_MAX : y));
    GetNote().m_ptViewScroll = Point{m_ptScroll.x, m_ptScroll.y};
    UpdateScrollSizes();
    RedrawNow();
    if (m_nScrollTick == nDelay + nLength) {
      StopAutoScroll();
    }
  }
}

void CScrivletView::OnTimer(UINT_PTR nIDEvent) {
  if (m_nAutoScrollTimer != 0 && nIDEvent == m_nAutoScrollTimer) {
    OnAutoScrollTick();
  } else if (nIDEvent == TIMER_KEY_SCROLL) {
    OnKeyScrollTick();
  }
  CScrollView::OnTimer(nIDEvent);
}

void CScrivletView::OnAutoScroll() {
  m_bAutoScroll = !m_bAutoScroll;
  CheckFrameMenuItem(ID_TOOLS_AUTOSCROLL, m_bAutoScroll != FALSE);
  CheckFrameButton(ID_TOOLS_AUTOSCROLL, m_bAutoScroll);
  if (!m_bAutoScroll) {
    StopAutoScroll();
  }
}
