#pragma once
// The building sample: a 30-task plan of a small building, with summaries in
// two levels, links of all four kinds (some with lags, one with a percentage
// lag, some to and from summaries), four calendars, resources with costs and
// fixed costs. Its risk version adds duration risks, a correlation and a
// probabilistic branch between two ways of founding the building.
namespace quel {

class SamplePlanBuilder;

void BuildBuildingSample(SamplePlanBuilder& builder);
// Adds the risks to a plan built by BuildBuildingSample.
void AddBuildingRisks(SamplePlanBuilder& builder);

}  // namespace quel
