#pragma once
// The speed sample: a large plan for trying how the program copes with
// size. Phases of 99 tasks under summaries, each task linked to one or two
// earlier tasks of its phase or the one before, with a few resources.
namespace quel {

class SamplePlanBuilder;

void BuildSpeedSample(SamplePlanBuilder& builder, int taskCount);

}  // namespace quel
