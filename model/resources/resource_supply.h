#pragma once
// A resource's supply over time: none to speak of (infinite), a constant
// amount, or a profile of points, each giving the supply from its date on.
// The points are kept sorted by date.
#include <cstdint>

#include "model/records/resource_record.h"

namespace quel {

// What an infinite supply reports: the largest double.
inline constexpr double kInfiniteSupply = 1.7976931348623157e308;

// Appends the point {supply, date, reserved}, makes the supply profiled and
// sorts the points.
void AddResourceSupplyPoint(CResource& resource, double supply, std::int32_t date, std::int32_t reserved = 0);
// Removes the point at the position. Refused (false, nothing changes) for a
// position outside the points and for the last remaining point: a profiled
// supply always keeps one.
bool RemoveResourceSupplyPoint(CResource& resource, int position);
// Orders the points by date, ascending (points with the same date keep their
// order).
void SortResourceSupplies(CResource& resource);
// The supply at the date: the constant amount; for a profile the point in
// force (the last one dated at or before the date, or the first point when
// the date precedes them all; 0 for a profile without points);
// kInfiniteSupply for an infinite supply (and any other supply type).
double GetResourceSupply(const CResource& resource, std::int32_t date);
// As GetResourceSupply, except that a profile gives the largest supply among
// the point in force at the date and every later point.
double GetResourceMaxSupplyFrom(const CResource& resource, std::int32_t date);

}  // namespace quel
