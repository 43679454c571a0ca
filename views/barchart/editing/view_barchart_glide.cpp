// The Gantt chart gliding to the current task's bar: its first time moves
// toward the target by a sixth of the distance per timer tick, snapped to
// the timescale's unit, until it is one step away; then it takes the
// target. A key, a drag or a closed window stops it where it is.
#include <cstdlib>

#include "views/barchart/geometry/barchart_timescale.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

namespace {

constexpr int kGlideSteps = 6;

int GlideStepOf(int distance) {
  const int length = std::abs(distance);
  return length > kGlideSteps ? length / kGlideSteps : 1;
}

}  // namespace

void CViewBarchart::StartChartGlide(int target) {
  IViewHost* host = GetHost();
  if (host == nullptr) {
    ScrollChartTo(SnapFirstVisibleTime(settings_, MakeTimescalePlan(), target));
    SendTimescale();
    return;
  }
  if (glide_.active) host->KillTimer(kGlideTimer);
  glide_ = {true, target, GlideStepOf(target - settings_.m_firstVisibleTime)};
  AdvanceChartGlide();
  if (glide_.active) host->SetTimer(kGlideTimer, kGlideIntervalMs);
}

void CViewBarchart::AdvanceChartGlide() {
  if (!glide_.active) return;
  if (GetHost() == nullptr || drag_.captured) {
    StopChartGlide();
    return;
  }
  const int first = settings_.m_firstVisibleTime;
  const int distance = glide_.target - first;
  if (std::abs(distance) > glide_.step) {
    const int next =
        SnapFirstVisibleTime(settings_, MakeTimescalePlan(), first + (distance > 0 ? glide_.step : -glide_.step));
    // A step the timescale's unit takes back would never arrive.
    if (next != first && std::abs(glide_.target - next) < std::abs(distance)) {
      ScrollChartTo(next);
      return;
    }
  }
  ScrollChartTo(SnapFirstVisibleTime(settings_, MakeTimescalePlan(), glide_.target));
  StopChartGlide();
}

void CViewBarchart::StopChartGlide() {
  if (!glide_.active) return;
  glide_.active = false;
  if (IViewHost* host = GetHost()) host->KillTimer(kGlideTimer);
  SendTimescale();
}

void CViewBarchart::OnTimer(int id) {
  if (id == kGlideTimer) AdvanceChartGlide();
}

}  // namespace quel
