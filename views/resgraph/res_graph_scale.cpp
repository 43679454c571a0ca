/*
 * Turns the value range of a graph's series and the pixels at hand into a value axis.
 * MakeResGraphScale settles the extent first, since the label rows, the pixels per value and the
 * label step follow from it. A value then goes through Shift before Y, because Y measures from the
 * baseline.
 */
#include "views/resgraph/res_graph_scale.h"

#include <algorithm>
#include <cmath>

namespace quel {

namespace {

constexpr double kStepCap = 1e9;
// Enough decades to pass any finite raw step from any positive unit.
constexpr int kMaxDecades = 700;

}  // namespace

int ResGraphScale::Y(double shifted) const {
  // Bounded before the cast, because converting a double beyond the range of int is undefined.
  const double offset = std::clamp(std::trunc(shifted * pixelsPerValue), -1e8, 1e8);
  return baseline - static_cast<int>(offset);
}

double ResGraphScale::Shift(double value) const {
  // The inner max keeps the clamp's bounds in order when largest lies below smallest.
  if (fixed) value = std::clamp(value, smallest, std::max(smallest, largest));
  return value - smallest;
}

double ResGraphLabelStep(double rawStep, bool useMinimumScaleUnit, double minimumScaleUnit) {
  const double unit = useMinimumScaleUnit && minimumScaleUnit > 0.0 ? minimumScaleUnit : 0.001;
  double candidates[3] = {unit, 2.0 * unit, 5.0 * unit};
  for (int decade = 0; decade < kMaxDecades; ++decade) {
    for (double candidate : candidates)
      if (candidate > rawStep) return candidate;
    for (double& candidate : candidates) candidate *= 10.0;
    // Products of 0.001 and powers of ten land next to 1e9, not on it.
    if (!useMinimumScaleUnit && std::fabs(candidates[0] - kStepCap) < 0.5) return kStepCap;
  }
  return candidates[0];
}

ResGraphScale MakeResGraphScale(const ResGraphScaleInput& input) {
  ResGraphScale scale;
  scale.fixed = input.fixed;
  scale.top = input.headerHeight + (input.fixed ? 2 : input.minorLineHeight / 2);
  scale.baseline = input.graphBottom - input.minorLineHeight;
  if (input.fixed) {
    scale.smallest = input.fixedMinimum;
    scale.largest = input.fixedMaximum;
  } else {
    // An automatic extent includes 0, which also replaces the huge starting smallest of a range
    // that no series fed.
    scale.smallest = std::min(input.range.smallest, 0.0);
    scale.largest = std::max(input.range.largest, 0.0);
  }
  const double rowHeight = input.minorLineHeight * 0.65;
  // With a line height of 20, top 50 and baseline 280, 230 / 13 gives 17 rows; a span of 100 then
  // needs more than 5.88 per row and gets a step of about 10.
  const double rows = rowHeight > 0.0 ? std::trunc((scale.baseline - scale.top) / rowHeight) : 0.0;
  scale.labelRows = static_cast<int>(std::clamp(rows, -1.0, 1e6));
  double span = scale.largest - scale.smallest;
  // Equal or reversed fixed bounds would otherwise divide by zero or turn the axis over.
  if (!(span > 0.0)) span = 1.0;
  scale.pixelsPerValue = (scale.baseline - scale.top) / span;
  if (scale.labelRows >= 1)
    scale.step = ResGraphLabelStep(span / scale.labelRows, input.useMinimumScaleUnit, input.minimumScaleUnit);
  return scale;
}

}  // namespace quel
