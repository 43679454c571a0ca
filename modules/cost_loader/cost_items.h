#pragma once
// The cost items of a plan as the cost loading matrix lists them: a
// resource X and its companion X_COST form one item shown as X, whose
// cost, cost type and loading are X_COST's and whose distribution is X's;
// the program's own cost resources are never items.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel::costload {

inline constexpr std::string_view kCostSuffix = "_COST";

// "_COST", "_LABOR", "_NONLABOR", "_MATERIALS", "_EXPENSES", compared exactly.
bool IsReservedResourceName(std::string_view name);
// 0 "Front", 1 "Back", 2 "Normal", 3 "Spread"; empty for any other.
std::string LoadingName(int loading);
// 0 "Triangle", 1 "Uniform", 3 "Betapert", 6 "Trigen"; empty for any other.
std::string DistributionName(int type);

inline constexpr int kUniformDistribution = 1;

struct CostDistribution {
  int type = 0;
  double minimum = 0.0;
  double mostLikely = 0.0;
  double maximum = 0.0;
};

// What the estimate reads of one resource of the plan.
struct CostResource {
  std::string name;
  std::string description;
  // The description of the resource of its first sub-resource; empty without one.
  std::string costType;
  int defaultLoading = 0;
  double unitCost = 0.0;
  // The distribution of its first sub-resource's amount, when it has one.
  std::optional<CostDistribution> distribution;
  // Its cost per unit times its remaining demand over the plan's top-level
  // tasks; read only for the resources whose cost a row shows.
  double remainingCost = 0.0;
};

// The resources (by index in the plan's order) one estimate row takes its
// parts from.
struct EstimateRowSource {
  std::size_t shown = 0;         // name and description
  std::size_t cost = 0;          // cost type, cost, loading and cost per unit
  std::size_t distribution = 0;  // the distribution
};

// One row per item, in the plan's order of the resources that give them.
std::vector<EstimateRowSource> PlanEstimateRows(const std::vector<std::string>& names);

struct EstimateRow {
  std::string name;
  std::string description;
  std::string costType;
  std::string loading;
  double cost = 0.0;
  // Empty, and no factors, without a distribution or a cost per unit.
  std::string distributionName;
  std::optional<double> minimumFactor;
  std::optional<double> mostLikelyFactor;  // none for a uniform distribution
  std::optional<double> maximumFactor;
};

EstimateRow MakeEstimateRow(const std::vector<CostResource>& resources, const EstimateRowSource& source);

}  // namespace quel::costload
