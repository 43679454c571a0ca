/*
 * Applies a divider drag from another pane to the receiver's own SheetDividers, which hold both
 * the outline and the positions.
 */
#include "views/common/view_sync_hints.h"

#include <algorithm>

namespace quel {

void TakeSplitterHint(const CViewSynchronizeSplitters& hint, SheetDividers& dividers) {
  if (!hint.m_bFinal) {
    dividers.dragOutline = hint.m_nPosition;
    return;
  }
  dividers.dragOutline.reset();
  // With right at 300, a position of 280 puts left at 260.
  if (hint.m_nDivider == CViewSynchronizeSplitters::kFirstDivider)
    dividers.left = std::min(hint.m_nPosition, dividers.right - SheetDividers::kMinimumGap);
  else
    dividers.right = std::max(hint.m_nPosition, dividers.left + SheetDividers::kMinimumGap);
}

}  // namespace quel
