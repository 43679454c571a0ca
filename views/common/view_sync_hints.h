#pragma once
// The objects that travel with the synchronisation hints between the panes
// of one sheet: hint 9 (timescale) and hint 10 (a sheet divider dragged).
#include <optional>

#include "document/view_notification.h"

namespace quel {

class CViewSynchronizeTimescale final : public CUpdateHintObject {
 public:
  // Index of the sender's current timescale unit.
  int m_nUnit = 0;
  // The sender's scale for that unit.
  double m_dScale = 0;
  // The sender's horizontal scroll position.
  int m_nPosition = 0;
  // The receiver takes the position only, not unit and scale.
  bool m_bPositionOnly = false;
};

class CViewSynchronizeSplitters final : public CUpdateHintObject {
 public:
  static constexpr int kFirstDivider = 1;

  // The sender's divider position in pixels.
  int m_nPosition = 0;
  // Which divider moved: kFirstDivider, any other value the second.
  int m_nDivider = kFirstDivider;
  // True: the drag has ended and receivers move the divider named by
  // m_nDivider there. False: the drag goes on and receivers only move their
  // tracking outline.
  bool m_bFinal = false;
};

// The two dividers of a view with a left sheet, a chart and a right sheet,
// and the tracking outline of a divider dragged in another pane.
struct SheetDividers {
  static constexpr int kMinimumGap = 40;

  int left = 0;
  int right = 0;
  // The outline's x while a drag goes on; none otherwise.
  std::optional<int> dragOutline;
  bool operator==(const SheetDividers&) const = default;
};

// Hint 10 as a receiver takes it: while the drag goes on only the outline
// follows; when it is final the divider named by the hint moves (the left
// one kept kMinimumGap left of the right one, the right one kMinimumGap
// right of the left one) and the outline goes.
void TakeSplitterHint(const CViewSynchronizeSplitters& hint, SheetDividers& dividers);

}  // namespace quel
