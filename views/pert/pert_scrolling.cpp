/*
 * Works out the new scroll position from its arguments alone and keeps no state, so whoever calls
 * it has to store the result.
 */
#include "views/pert/pert_scrolling.h"

#include <algorithm>

namespace quel {

int PertScrollPosition(PertScroll action, int position, int thumb, bool vertical, int rowCount) {
  switch (action) {
    case PertScroll::lineBack: return position > 0 ? position - 1 : position;
    case PertScroll::lineForward: return position + 1;
    case PertScroll::pageBack: return std::max(position - kPertScrollPage, 0);
    case PertScroll::pageForward:
      // A row is two half cells high: with 10 rows, paging down from 18 gives min(23, 20) = 20.
      return vertical ? std::min(position + kPertScrollPage, 2 * rowCount) : position + kPertScrollPage;
    case PertScroll::thumbTrack: return thumb;
    case PertScroll::other: break;
  }
  return position;
}

}  // namespace quel
