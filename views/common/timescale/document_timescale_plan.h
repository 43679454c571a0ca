#pragma once
// The date header's view of a plan document: its dates, week start, first
// week number, plan start (its first task's start when the plan has none),
// fiscal year start and week word.
#include "views/common/timescale/timescale_header.h"

namespace quel {

class CBrenmoDoc;

TimescalePlan MakeTimescalePlan(const CBrenmoDoc& document);

}  // namespace quel
