#include "model/resources/resource_supply.h"

#include <algorithm>
#include <cstddef>

namespace quel {

namespace {

// Position of the point in force at the date: the last point dated at or
// before it, or the first point when the date precedes them all; -1 when
// there are no points. A linear walk, so that points read unsorted from a
// file still give the documented answer.
int PointInForce(const CResource& resource, std::int32_t date) {
  const auto& points = resource.Supplies;
  if (points.empty()) return -1;
  int inForce = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].Date <= date) inForce = static_cast<int>(i);
  }
  return inForce;
}

}  // namespace

void AddResourceSupplyPoint(CResource& resource, double supply, std::int32_t date, std::int32_t reserved) {
  resource.Supplies.push_back(SupplyPoint{supply, date, reserved});
  resource.SupplyType = kSupplyProfiled;
  SortResourceSupplies(resource);
}

bool RemoveResourceSupplyPoint(CResource& resource, int position) {
  if (position < 0 || position >= resource.SupplyCount() || resource.SupplyCount() <= 1) return false;
  resource.Supplies.erase(resource.Supplies.begin() + position);
  return true;
}

void SortResourceSupplies(CResource& resource) {
  std::stable_sort(resource.Supplies.begin(), resource.Supplies.end(),
                   [](const SupplyPoint& a, const SupplyPoint& b) { return a.Date < b.Date; });
}

double GetResourceSupply(const CResource& resource, std::int32_t date) {
  switch (resource.SupplyType) {
    case kSupplyConstant:
      return resource.SupplyAmount;
    case kSupplyProfiled: {
      const int point = PointInForce(resource, date);
      return point < 0 ? 0.0 : resource.Supplies[static_cast<std::size_t>(point)].Supply;
    }
    default:
      return kInfiniteSupply;
  }
}

double GetResourceMaxSupplyFrom(const CResource& resource, std::int32_t date) {
  if (resource.SupplyType != kSupplyProfiled) return GetResourceSupply(resource, date);
  const int point = PointInForce(resource, date);
  if (point < 0) return 0.0;
  const auto first = resource.Supplies.begin() + point;
  return std::max_element(first, resource.Supplies.end(),
                          [](const SupplyPoint& a, const SupplyPoint& b) { return a.Supply < b.Supply; })
      ->Supply;
}

}  // namespace quel
