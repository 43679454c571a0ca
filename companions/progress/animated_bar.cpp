#include "companions/progress/animated_bar.h"

#include <utility>

namespace quel {

AnimatedBar::AnimatedBar(AnimatedBarParameters parameters) : parameters_(std::move(parameters)) {
  origin_ = StartOrigin();
}

bool AnimatedBar::Step() {
  const int step = parameters_.height + 1;
  const int runLength = parameters_.blocks * parameters_.height + parameters_.blocks;
  if (origin_ + step - runLength <= parameters_.width) {
    origin_ += step;
    return false;
  }
  origin_ = StartOrigin();
  if (++passes_ < parameters_.passesPerAction) return false;
  passes_ = 0;
  // The built-in page's action is empty: running it changes nothing here.
  ++actionsRun_;
  return true;
}

}  // namespace quel
