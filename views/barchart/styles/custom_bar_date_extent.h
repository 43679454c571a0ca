#pragma once
// The plan's date span widened by the custom bars the chart shows: a
// displayed definition that applies to a task lowers the span's start to
// its start date and raises its end to its end date (dates the task does
// not have leave the span alone).
#include <utility>
#include <vector>

#include "views/styles/custom_bars.h"

namespace quel {

class CBrenmoDoc;

std::pair<int, int> WidenByCustomBars(const CBrenmoDoc& document, const std::vector<CCustomBars>& bars,
                                      std::pair<int, int> span);

}  // namespace quel
