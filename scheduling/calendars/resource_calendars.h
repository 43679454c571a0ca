#pragma once
// Effective calendars of resources with sub-resources, and the roll-up of
// their costs. A crew can only work when every calendar among itself and
// its sub-resources (at any depth) allows work. Rather than combine those
// calendars on every scheduling step, each distinct combination is merged
// once into a temporary calendar (slots 999 down) and every resource with
// that combination points its WorkCalendar at it; scheduling and levelling
// read only WorkCalendar. The same walk of the sub-resource tree rolls each
// resource's UnitCost up from its own Cost and its sub-resources'.
//
// The walks expect a hierarchy without cycles (adding sub-resources refuses
// them); a cycle in damaged data is passed over rather than followed, and a
// sub-resource index outside the table is ignored.
#include <vector>

namespace quel {

class ApplicationContext;
class PlanCalendars;
class PlanRecords;

struct ResourceCalendarsResult {
  // Temporary calendars made (slots 999 down to 1000 - count).
  int temporaryCalendars = 0;
  // The temporary slots would have reached the plan's own calendars: the
  // warning was shown and later combinations use their own calendars.
  bool slotsRanOut = false;
};

// The member calendars of a resource: its own calendar (unless -1) and the
// member calendars of each of its sub-resources, each once, in increasing
// order.
std::vector<int> GetResourceMemberCalendars(const PlanRecords& records, int resource);

// Frees the temporary calendars and derives them again from the resources:
//  - a resource with exactly one member calendar uses it (a crew without a
//    calendar of its own whose members all share one works on that one);
//  - resources with the same list of two or more member calendars share one
//    merged calendar (a period is non-working when any member's is); when
//    the merge equals the calendar of the first such resource (nothing, for
//    a resource without one) no temporary calendar is needed and the group
//    uses that calendar;
//  - when the next temporary slot would be a plan calendar's, message 8230
//    is shown once (through `context`; none when null) and the remaining
//    groups use their own calendars.
// Then rolls up the costs (RollUpSubResourceCosts). The caller refreshes
// what depends on calendar names and the resource order.
ResourceCalendarsResult RebuildResourceCalendars(PlanRecords& records, PlanCalendars& calendars,
                                                 ApplicationContext* context);

// Every resource's UnitCost: its Cost plus, for each sub-resource entry, the
// entry's amount times the sub-resource's rolled-up cost (nested crews are
// rolled up before their parents).
void RollUpSubResourceCosts(PlanRecords& records);

}  // namespace quel
