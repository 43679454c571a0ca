#pragma once
// The calendars a resource works on: its own and those of its
// sub-resources, each once.
#include <vector>

namespace quel {

class PlanRecords;

// Adds the calendar of resource r, then those of its sub-resources (and
// theirs), to the list when not there yet. A hierarchy that loops is walked
// once.
void CollectResourceCalendars(const PlanRecords& records, std::vector<int>& calendars, int resource);

}  // namespace quel
