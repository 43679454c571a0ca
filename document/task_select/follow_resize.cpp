/*
 * Turns each new window size into the distance to move by, while the caller's struct holds the
 * last followed size; going from 200 to 230 wide gives dx 30.
 */
#include "document/task_select/follow_resize.h"

namespace quel {

ResizeShift FollowResize(FollowedSize& followed, int width, int height, int leastWidth, int leastHeight) {
  if (followed.width < 0) followed.width = width;
  if (followed.height < 0) followed.height = height;
  ResizeShift shift;
  if (width > leastWidth) {
    shift.dx = width - followed.width;
    followed.width = width;
  }
  if (height > leastHeight) {
    shift.dy = height - followed.height;
    followed.height = height;
  }
  return shift;
}

}  // namespace quel
