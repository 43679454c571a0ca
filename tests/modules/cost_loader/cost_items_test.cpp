// The cost loading matrix's rules: which resources give an estimate row and
// where each part of the row comes from, and the names of loadings,
// distributions and summary colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/cost_loader/cost_items.h"
#include "modules/cost_loader/cost_workbook.h"

namespace quel::costload {
namespace {

// One plan's resource names and the rows expected from them. Names stand in for indexes, so a case
// reads without counting positions.
struct RowsCase {
  const char* title;
  std::vector<std::string> names;
  // shown, cost and distribution resource of each row, by name
  std::vector<std::vector<std::string>> rows;
};

// The rules for choosing rows need names alone, so the cases carry no costs and run through one
// test body.
class EstimateRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(EstimateRowsTest, RowsAndTheirSources) {
  const RowsCase& c = GetParam();
  std::vector<std::vector<std::string>> got;
  // A row source holds three indexes into the name list, not names. They are turned back into
  // names here, so a failure prints readable rows, and an index outside the list would break the
  // test itself.
  for (const EstimateRowSource& row : PlanEstimateRows(c.names))
    got.push_back({c.names[row.shown], c.names[row.cost], c.names[row.distribution]});
  EXPECT_EQ(got, c.rows) << c.title;
}

// A pair is joined by the "_COST" ending whichever comes first: with "Crane" and "Crane_COST" the
// row shows index 0, costs from index 1 and takes its distribution from index 0. Without a partner
// the three indexes are the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, EstimateRowsTest,
    ::testing::Values(
        RowsCase{"a resource and its cost companion give one row named after the resource",
                 {"Crane", "Crane_COST"},
                 {{"Crane", "Crane_COST", "Crane"}}},
        RowsCase{"the companion may come first", {"Crane_COST", "Crane"}, {{"Crane", "Crane_COST", "Crane"}}},
        RowsCase{"a cost resource alone shows itself", {"Fuel_COST"}, {{"Fuel_COST", "Fuel_COST", "Fuel_COST"}}},
        RowsCase{"a resource without companion shows itself", {"Labour"}, {{"Labour", "Labour", "Labour"}}},
        RowsCase{"the program's cost resources are never items",
                 {"_COST", "_LABOR", "_NONLABOR", "_MATERIALS", "_EXPENSES", "Steel"},
                 {{"Steel", "Steel", "Steel"}}},
        RowsCase{"reserved names are compared exactly", {"_labor"}, {{"_labor", "_labor", "_labor"}}},
        RowsCase{"no resources, no rows", {}, {}},
        RowsCase{"rows keep the plan's order",
                 {"B", "A_COST", "A", "C_COST"},
                 {{"B", "B", "B"}, {"A", "A_COST", "A"}, {"C_COST", "C_COST", "C_COST"}}}));

// Builds a resource whose texts contain its own name, so an expected value tells which resource it
// came from. The remaining cost is ten times the unit cost, which keeps the two apart: a unit cost
// of 50 gives 500.
CostResource Resource(std::string name, double unitCost, std::optional<CostDistribution> distribution = {}) {
  CostResource resource;
  resource.name = std::move(name);
  // The parameter has been moved from by now, so the texts are built from the stored name.
  resource.description = resource.name + " description";
  resource.costType = resource.name + " type";
  resource.defaultLoading = 1;
  resource.unitCost = unitCost;
  resource.distribution = distribution;
  resource.remainingCost = unitCost * 10;
  return resource;
}

TEST(EstimateRowValuesTest, ACompanionRowTakesNameAndDistributionFromTheResourceAndTheRestFromItsCostResource) {
  // The two resources differ in every value the row can take, so a value read from the wrong one
  // fails. Crane's unit cost of 7 and the companion's 1, 2, 3 must not show up in the result.
  std::vector<CostResource> resources{Resource("Crane", 7, CostDistribution{0, 90, 100, 130}),
                                      Resource("Crane_COST", 50, CostDistribution{0, 1, 2, 3})};
  // Both start with loading 1, "Back". Giving the companion 3 makes "Spread" prove that the
  // loading comes from it.
  resources[1].defaultLoading = 3;
  const EstimateRow row = MakeEstimateRow(resources, PlanEstimateRows({"Crane", "Crane_COST"}).at(0));
  EXPECT_EQ(row.name, "Crane");
  EXPECT_EQ(row.description, "Crane description");
  EXPECT_EQ(row.costType, "Crane_COST type");
  EXPECT_EQ(row.loading, "Spread");
  EXPECT_DOUBLE_EQ(row.cost, 500);
  EXPECT_EQ(row.distributionName, "Triangle");
  // Factors mix both resources: Crane's distribution values over the companion's unit cost, so 90
  // / 50 = 1.8, 100 / 50 = 2 and 130 / 50 = 2.6. A missing factor reads as -1 and fails.
  EXPECT_DOUBLE_EQ(row.minimumFactor.value_or(-1), 90.0 / 50);
  EXPECT_DOUBLE_EQ(row.mostLikelyFactor.value_or(-1), 100.0 / 50);
  EXPECT_DOUBLE_EQ(row.maximumFactor.value_or(-1), 130.0 / 50);
}

TEST(EstimateRowValuesTest, NoCostPerUnitNoDistributionOrUniformLeaveFactorsOut) {
  // Free has a distribution but nothing to divide by, and Fixed has a unit cost but no
  // distribution. Even has both, so it alone gets factors: 2 / 4 = 0.5 and 6 / 4 = 1.5.
  const std::vector<CostResource> resources{Resource("Free", 0, CostDistribution{0, 1, 2, 3}),
                                            Resource("Fixed", 5),
                                            Resource("Even", 4, CostDistribution{kUniformDistribution, 2, 3, 6})};
  const EstimateRow free = MakeEstimateRow(resources, {0, 0, 0});
  const EstimateRow fixed = MakeEstimateRow(resources, {1, 1, 1});
  for (const EstimateRow* row : {&free, &fixed}) {
    // The name goes together with the factors: Free's distribution is not named either, although
    // it is set.
    EXPECT_EQ(row->distributionName, "") << row->name;
    EXPECT_FALSE(row->minimumFactor || row->mostLikelyFactor || row->maximumFactor) << row->name;
  }
  const EstimateRow even = MakeEstimateRow(resources, {2, 2, 2});
  EXPECT_EQ(even.distributionName, "Uniform");
  EXPECT_DOUBLE_EQ(even.minimumFactor.value_or(-1), 0.5);
  EXPECT_FALSE(even.mostLikelyFactor) << "a uniform distribution has no most likely";
  EXPECT_DOUBLE_EQ(even.maximumFactor.value_or(-1), 1.5);
}

TEST(CostItemNamesTest, LoadingsDistributionsAndSummaryColours) {
  const std::vector<std::pair<int, std::string>> loadings{{0, "Front"}, {1, "Back"}, {2, "Normal"}, {3, "Spread"},
                                                          {-1, ""},     {4, ""}};
  for (const auto& [value, name] : loadings) EXPECT_EQ(LoadingName(value), name) << value;
  // The named types are not consecutive: 2, 4 and 5 lie between named ones and still give an empty
  // name, as do values outside the range.
  const std::vector<std::pair<int, std::string>> distributions{
      {0, "Triangle"}, {1, "Uniform"}, {2, ""}, {3, "Betapert"}, {4, ""}, {5, ""}, {6, "Trigen"}, {7, ""}, {-1, ""}};
  for (const auto& [type, name] : distributions) EXPECT_EQ(DistributionName(type), name) << type;
  // The index starts at 20 and rises by 2 a level up to 56: level 2 gives 20 + 2 * 2 = 24, level
  // 18 gives exactly 56, and deeper levels stay there.
  const std::vector<std::pair<int, int>> colours{{0, 20}, {1, 22}, {2, 24}, {18, 56}, {19, 56}, {40, 56}};
  for (const auto& [level, colour] : colours) EXPECT_EQ(SummaryColourIndex(level), colour) << level;
}

}  // namespace
}  // namespace quel::costload
