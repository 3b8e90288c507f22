// Window timers: one Qt timer per id, each tick a WM_TIMER to the window.
#include <QTimer>

#include "platform/ui/wnd_host.h"
#include "platform/ui/wnd_state.h"

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer) {
  if (m_hWnd == nullptr || lpfnTimer != nullptr) return 0;
  WndState& s = *m_pState;
  QTimer*& timer = s.timers[nIDEvent];
  if (timer == nullptr) {
    timer = new QTimer(s.pHost);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, s.pHost, [this, nIDEvent] {
      DispatchScope scope;
      if (m_hWnd != nullptr) SendMessage(WM_TIMER, nIDEvent, 0);
    });
  }
  timer->start(int(std::max(nElapse, 1u)));  // restarts a running timer
  return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
  if (m_hWnd == nullptr) return FALSE;
  auto it = m_pState->timers.find(nIDEvent);
  if (it == m_pState->timers.end()) return FALSE;
  it->second->stop();
  // The timer may be the one whose tick is being handled.
  it->second->deleteLater();
  m_pState->timers.erase(it);
  return TRUE;
}

UINT CWnd::TimerPeriodForTesting(UINT_PTR nIDEvent) const {
  auto it = m_pState->timers.find(nIDEvent);
  if (it == m_pState->timers.end() || !it->second->isActive()) return 0;
  return UINT(it->second->interval());
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer) {
  return hWnd != nullptr ? hWnd->SetTimer(nIDEvent, nElapse, lpfnTimer) : 0;
}

BOOL KillTimer(HWND hWnd, UINT_PTR nIDEvent) {
  return hWnd != nullptr ? hWnd->KillTimer(nIDEvent) : FALSE;
}
