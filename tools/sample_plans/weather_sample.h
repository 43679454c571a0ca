#pragma once
// The weather version of the building sample with risks: the plan marked as
// a weather plan, an event calendar of twelve monthly periods (one of them
// only 40 % likely) for the outdoor trades, a window calendar with one
// uncertain window of high wind for the crane, and a ground slab that must
// be poured in one piece.
namespace quel {

class SamplePlanBuilder;

// Adds the weather to a plan built by BuildBuildingSample and
// AddBuildingRisks.
void AddBuildingWeather(SamplePlanBuilder& builder);

}  // namespace quel
