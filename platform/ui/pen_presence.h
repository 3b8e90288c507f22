// Where a tablet's stylus is, for all windows together: near the screen
// (in proximity), touching it, or gone since when. While it is near, and for
// a moment after, a touch on the screen is the hand that holds it.
// Framework-internal.
#pragma once

#include <functional>
#include <vector>

class WndHost;

class PenPresence {
 public:
  static PenPresence& Instance();

  // Every tablet event, of any window or of the application (proximity).
  void SawEnterProximity();
  void SawLeaveProximity();
  void SawPress();
  void SawRelease();
  void SawMove();

  // The stylus is near or down, or left less than kTouchPauseMs ago.
  bool KeepsTouchAway() const;

  // Hosts told when the stylus comes near while it was away.
  void Add(WndHost* host);
  void Remove(WndHost* host);

  // The clock in milliseconds; null puts the steady clock back.
  static void SetClockForTesting(std::function<long long()> clock);

  static constexpr long long kTouchPauseMs = 500;
  // A system that never reports the stylus leaving would keep touch away for
  // good; without any tablet event for this long, the stylus counts as gone.
  static constexpr long long kStaleProximityMs = 3000;

 private:
  PenPresence() = default;
  long long Now() const;
  void Arrive();

  bool m_bNear = false;
  bool m_bDown = false;
  bool m_bEverSeen = false;
  long long m_nLastEvent = 0;
  std::vector<WndHost*> m_hosts;
};
