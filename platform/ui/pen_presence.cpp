/*
 * Keeps one record of the stylus for the whole application and derives from it whether touch
 * should be ignored. Proximity events come in through a filter on the application object, and the
 * other Saw calls feed the same flags and time stamp. Arrive compares the state before and after
 * an event, so hosts hear of the stylus only when it had been away. The filter is installed when a
 * host is added, since the application may not exist earlier.
 */
#include "platform/ui/pen_presence.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <chrono>

#include "platform/ui/wnd_host.h"

namespace {

std::function<long long()>& TestClock() {
  static std::function<long long()> clock;
  return clock;
}

// Proximity events go to the application, not to a widget.
class ProximityFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == QCoreApplication::instance()) {
      if (e->type() == QEvent::TabletEnterProximity) PenPresence::Instance().SawEnterProximity();
      if (e->type() == QEvent::TabletLeaveProximity) PenPresence::Instance().SawLeaveProximity();
    }
    // False lets the event go on to its normal receiver.
    return false;
  }
};

void EnsureFilter() {
  static ProximityFilter* filter = nullptr;
  QCoreApplication* app = QCoreApplication::instance();
  if (filter == nullptr && app != nullptr) {
    filter = new ProximityFilter;
    filter->setParent(app);  // goes with the application
    app->installEventFilter(filter);
    // The static pointer is emptied with the application, so a later one gets a filter of its own.
    QObject::connect(app, &QObject::destroyed, [] { filter = nullptr; });
  }
}

}  // namespace

PenPresence& PenPresence::Instance() {
  static PenPresence presence;
  return presence;
}

void PenPresence::SetClockForTesting(std::function<long long()> clock) { TestClock() = std::move(clock); }

long long PenPresence::Now() const {
  if (TestClock()) return TestClock()();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A copy of the list: a host may go while it is told.
void PenPresence::Arrive() {
  // Asked before the time stamp changes: with a fresh stamp the stylus would already count as
  // present and no host would be told.
  const bool bWasAway = !KeepsTouchAway();
  m_bEverSeen = true;
  m_nLastEvent = Now();
  if (!bWasAway) return;
  const std::vector<WndHost*> hosts = m_hosts;
  for (WndHost* host : hosts) {
    // Looked up in the live list, since an earlier host's StylusArrived may have removed this one.
    if (std::find(m_hosts.begin(), m_hosts.end(), host) != m_hosts.end()) host->StylusArrived();
  }
}

void PenPresence::SawEnterProximity() {
  Arrive();
  m_bNear = true;
}

void PenPresence::SawLeaveProximity() {
  m_bNear = false;
  m_bDown = false;
  m_nLastEvent = Now();
}

void PenPresence::SawPress() {
  Arrive();
  m_bNear = true;
  m_bDown = true;
}

void PenPresence::SawRelease() {
  // Only the touch ends; m_bNear stays set because a lifted stylus can still hover.
  m_bDown = false;
  m_bEverSeen = true;
  m_nLastEvent = Now();
}

// A move comes while the stylus hovers or touches; either way it is near.
void PenPresence::SawMove() {
  Arrive();
  m_bNear = true;
}

bool PenPresence::KeepsTouchAway() const {
  if (!m_bEverSeen) return false;
  const long long since = Now() - m_nLastEvent;
  if (since < 0) return false;  // a clock put back: long ago
  // With the last event 2000 ms ago, a stylus still marked near keeps touch away (2000 < 3000),
  // but one that has left does not (2000 >= 500).
  if ((m_bNear || m_bDown) && since < kStaleProximityMs) return true;
  return since < kTouchPauseMs;
}

void PenPresence::Add(WndHost* host) {
  EnsureFilter();
  m_hosts.push_back(host);
}

void PenPresence::Remove(WndHost* host) { std::erase(m_hosts, host); }
