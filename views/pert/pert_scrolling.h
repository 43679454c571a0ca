#pragma once
// Scrolling the PERT chart in half-cell steps.
namespace quel {

enum class PertScroll { lineBack, lineForward, pageBack, pageForward, thumbTrack, other };

inline constexpr int kPertScrollPage = 5;

// The scroll position after the action (the position already clamped to the
// bar's range): lines step by one and pages by five half cells, never below
// 0; paging down stops at twice the row count, paging right has no bound;
// the thumb goes where it is dragged.
int PertScrollPosition(PertScroll action, int position, int thumb, bool vertical, int rowCount);

}  // namespace quel
