// The tornado chart's scroll buttons: held down, the view moves through
// the kept bars faster and faster until the first or last slot; let go, it
// settles on a whole slot.
#include <algorithm>
#include <cmath>

#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/tornado_window.h"

namespace quel {
namespace {

constexpr double kScrollStepsPerSpan = 50;
constexpr double kFirstScrollDelay = 10;
// Taken off the delay at each step, so it falls from 10 to its floor of 1 in about 90 steps.
constexpr double kScrollSpeedUp = 0.1;

}  // namespace

// A button whose index lies outside the annotation list is passed over.
void CTornadoDlgV8::SetAnnotationVisible(int button, bool visible) {
  const int index = scrollButtons_[static_cast<std::size_t>(button)];
  if (index >= 0 && index < static_cast<int>(plot_.Annotations().size()))
    plot_.Annotations()[static_cast<std::size_t>(index)].visible = visible;
}

// Returns true only when scrolling starts: not when all bars already fit, nor for an annotation
// that is not a scroll button in its normal look.
bool CTornadoDlgV8::OnScrollButtonDown(int annotation) {
  if (static_cast<int>(bars_.size()) <= shownBars_) return false;
  int direction = 0;
  if (annotation == scrollButtons_[0]) direction = 1;
  if (annotation == scrollButtons_[2]) direction = -1;
  if (direction == 0) return false;
  // Each pressed picture directly follows its normal one, so 0 is swapped for 1 and 2 for 3.
  const int button = direction > 0 ? 0 : 2;
  SetAnnotationVisible(button, false);
  SetAnnotationVisible(button + 1, true);
  scrolling_ = direction;
  scrollPosition_ = plot_.FindAxis(kTornadoPositionAxis)->min;
  scrollDelay_ = kFirstScrollDelay;
  if (host_ != nullptr) host_->GraphChanged();
  return true;
}

// Moves the view one step and returns the delay before the next, or -1 when there is nothing more
// to scroll.
double CTornadoDlgV8::ScrollStep() {
  if (scrolling_ == 0) return -1;
  PlotAxis& axis = *plot_.FindAxis(kTornadoPositionAxis);
  // Half a bar's height in slots. With 20 bars, 10 shown and a height of 50 percent, h is 0.25 and
  // the axis minimum runs from 0.75 to 10.75.
  const double h = Tab().GetInt(CTornadoTabSettings::kBarHeight) / 200.0;
  const double top = static_cast<double>(bars_.size()) - shownBars_ + 1 - h;
  const double bottom = 1 - h;
  const double step = axis.span / kScrollStepsPerSpan * scrolling_;
  scrollPosition_ += step;
  if (scrollDelay_ > 1) scrollDelay_ = std::max(1.0, scrollDelay_ - kScrollSpeedUp);
  // Within half a slot of the end the view jumps onto it, so the last step cannot overshoot.
  if ((scrolling_ > 0 && scrollPosition_ > top - 0.5) || (scrolling_ < 0 && scrollPosition_ < bottom + 0.5)) {
    axis.min = scrolling_ > 0 ? top : bottom;
    scrollPosition_ = axis.min;
    if (host_ != nullptr) host_->GraphChanged();
    return -1;
  }
  axis.min = scrollPosition_;
  if (host_ != nullptr) host_->GraphChanged();
  return scrollDelay_;
}

void CTornadoDlgV8::OnScrollButtonUp() {
  if (scrolling_ != 0) {
    PlotAxis& axis = *plot_.FindAxis(kTornadoPositionAxis);
    const double h = Tab().GetInt(CTornadoTabSettings::kBarHeight) / 200.0;
    const double top = static_cast<double>(bars_.size()) - shownBars_ + 1 - h;
    const double bottom = 1 - h;
    const double pos = scrollPosition_;
    // Rounds onward in the direction of travel: from 3.4 with h 0.25, upwards gives 3.75 and
    // downwards 2.75. At either end the minimum is already right.
    if (pos > bottom && pos < top)
      axis.min = scrolling_ < 0 ? std::floor(pos) - h : std::ceil(pos) - h;
    // Rounding may pass an end: 0.8 going down gives -0.25, brought back to 0.75.
    axis.min = std::clamp(axis.min, bottom, top);
    ScaleValueAxis();
  }
  scrolling_ = 0;
  const bool scrolls = shownBars_ < static_cast<int>(bars_.size());
  // Runs even when nothing was scrolling, so it also hides all four buttons once every bar fits.
  for (int button = 0; button < 4; ++button) SetAnnotationVisible(button, scrolls && button % 2 == 0);
  if (host_ != nullptr) host_->GraphChanged();
}

}  // namespace quel
