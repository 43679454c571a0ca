#pragma once
// How the picker's buttons and selector follow a resize of the window: the
// change from the size last followed, in each direction that stays above its
// least size; a smaller size is not followed, and a later larger one moves
// them on from the size last followed.
namespace quel {

struct FollowedSize {
  int width = -1;  // -1 until the first size
  int height = -1;
};

struct ResizeShift {
  int dx = 0;
  int dy = 0;
};

inline constexpr int kTaskPickerLeastWidth = 150;
inline constexpr int kTaskPickerLeastHeight = 100;

ResizeShift FollowResize(FollowedSize& followed, int width, int height, int leastWidth, int leastHeight);

}  // namespace quel
