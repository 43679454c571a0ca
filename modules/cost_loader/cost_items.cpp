/*
 * Decides which resources of a plan become rows of the cost estimate and assembles those rows.
 * PlanEstimateRows works on names alone and returns indexes, so costs can be read for the chosen
 * resources before MakeEstimateRow combines up to two resources into one row. Both calls must see
 * the resources in the same order.
 */
#include "modules/cost_loader/cost_items.h"

#include <unordered_map>

namespace quel::costload {

bool IsReservedResourceName(std::string_view name) {
  return name == "_COST" || name == "_LABOR" || name == "_NONLABOR" || name == "_MATERIALS" || name == "_EXPENSES";
}

std::string LoadingName(int loading) {
  switch (loading) {
    case 0: return "Front";
    case 1: return "Back";
    case 2: return "Normal";
    case 3: return "Spread";
    default: return {};
  }
}

std::string DistributionName(int type) {
  switch (type) {
    case 0: return "Triangle";
    case 1: return "Uniform";
    case 3: return "Betapert";
    case 6: return "Trigen";
    default: return {};
  }
}

std::vector<EstimateRowSource> PlanEstimateRows(const std::vector<std::string>& names) {
  // The first resource of each name, as the plan's lookup by name finds it.
  std::unordered_map<std::string_view, std::size_t> byName;
  // The keys are views into names, which has to stay unchanged while the map is in use.
  byName.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) byName.try_emplace(names[i], i);
  std::vector<EstimateRowSource> rows;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (IsReservedResourceName(name)) continue;
    if (name.ends_with(kCostSuffix)) {
      const auto base = byName.find(std::string_view(name).substr(0, name.size() - kCostSuffix.size()));
      if (base != byName.end()) {
        // For {"Crane", "Crane_COST"} this gives {0, 1, 0}: Crane's name and distribution with
        // Crane_COST's money. Crane itself is skipped below.
        rows.push_back({base->second, i, base->second});
        continue;
      }
      rows.push_back({i, i, i});
      continue;
    }
    // Its companion's row shows it.
    if (byName.contains(name + std::string(kCostSuffix))) continue;
    rows.push_back({i, i, i});
  }
  return rows;
}

EstimateRow MakeEstimateRow(const std::vector<CostResource>& resources, const EstimateRowSource& source) {
  const CostResource& shown = resources.at(source.shown);
  const CostResource& cost = resources.at(source.cost);
  const CostResource& spread = resources.at(source.distribution);
  EstimateRow row;
  row.name = shown.name;
  row.description = shown.description;
  row.costType = cost.costType;
  row.loading = LoadingName(cost.defaultLoading);
  row.cost = cost.remainingCost;
  const double unit = cost.unitCost;
  // Limits become multiples of the unit cost: a minimum of 150 at 200 per unit gives 0.75. A zero
  // unit cost would divide by zero, so the factors stay unset.
  if (spread.distribution && unit != 0.0) {
    const CostDistribution& d = *spread.distribution;
    row.distributionName = DistributionName(d.type);
    row.minimumFactor = d.minimum / unit;
    if (d.type != kUniformDistribution) row.mostLikelyFactor = d.mostLikely / unit;
    row.maximumFactor = d.maximum / unit;
  }
  return row;
}

}  // namespace quel::costload
