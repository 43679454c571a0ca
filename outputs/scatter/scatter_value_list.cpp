/*
 * Builds the list of values one axis can show for a task or, when the task id is empty, for the
 * entire plan, and picks the row to preselect. Rows are collected, then sorted, and only then
 * searched by key, so `selected` is a position in the sorted list.
 */
#include "outputs/scatter/scatter_value_list.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "risk/results/risk_results_file.h"
#include "outputs/string_ids.h"

namespace quel {

ScatterValueList FillScatterValueList(std::string_view taskId, CRiskFile& results, ScatterValueKey wanted,
                                      ScatterValueKey fallback) {
  const std::string names = LoadResString(kStrScatterTypeNames);
  ScatterValueList list;
  // Type 3 takes the token at index 2; the -1 marks a value that belongs to no resource.
  const auto add = [&](int type) { list.items.push_back({GetHashToken(names, type - 1), {type, -1}}); };
  if (!taskId.empty()) {
    for (const int type : {kResultDuration, kResultStart, kResultFinish, kResultFloat, kResultCost}) add(type);
  } else {
    for (const int type : {kResultDuration, kResultFinish, kResultCost}) add(type);
    const int resources = results.GetResourceCount();
    for (int r = 0; r < resources; ++r) {
      std::string id;
      std::string name;
      results.ReadResourceNames(r, id, name);
      list.items.push_back({Format(LoadResString(kStrResourceChoice), id, name), {kResultResources, r}});
    }
    if (results.HasNpv() && results.HasIrr()) {
      list.items.push_back({LoadResString(kStrNetPresentValue), {kResultNpv, -1}});
      list.items.push_back({LoadResString(kStrInternalRateOfReturn), {kResultIrr, -1}});
    }
  }
  // Texts compare byte by byte, so "Zinc" comes before "alpha"; equal texts keep the order they
  // were added in.
  std::stable_sort(list.items.begin(), list.items.end(),
                   [](const ScatterValueItem& a, const ScatterValueItem& b) { return a.text < b.text; });
  // `wanted` is looked for in the whole list before `fallback`. A key matches on type and resource
  // together, so a resource value finds only its own row.
  for (const ScatterValueKey key : {wanted, fallback}) {
    const auto found = std::find_if(list.items.begin(), list.items.end(),
                                    [key](const ScatterValueItem& item) { return item.key == key; });
    if (found != list.items.end()) {
      list.selected = static_cast<int>(found - list.items.begin());
      break;
    }
  }
  return list;
}

}  // namespace quel
