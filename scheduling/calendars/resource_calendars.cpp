#include "scheduling/calendars/resource_calendars.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <utility>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "model/records/plan_records.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/string_ids.h"

namespace quel {

namespace {

enum VisitState : std::uint8_t { kNotVisited = 0, kOnPath = 1, kFinished = 2 };

// A sub-resource index that names a resource; anything else is ignored.
bool IsResource(const PlanRecords& records, int index) { return records.IsResourceIndex(index); }

// Depth-first from `root`: every sub-resource is finished before the
// resource that uses it; `finish(r)` runs once per resource. A sub-resource
// already on the current path (a cycle) is not followed. Explicit stack, so
// a deep hierarchy cannot exhaust the call stack.
template <typename Finish>
void VisitSubResourcesFirst(const PlanRecords& records, std::vector<std::uint8_t>& state, int root, Finish finish) {
  if (state[static_cast<std::size_t>(root)] != kNotVisited) return;
  std::vector<std::pair<int, int>> stack;  // resource, next entry to look at
  stack.emplace_back(root, 0);
  state[static_cast<std::size_t>(root)] = kOnPath;
  while (!stack.empty()) {
    auto& [resource, next] = stack.back();
    const CResource& record = *records.GetResource(resource);
    if (next < record.SubResourceCount()) {
      const int sub = record.SubResources[static_cast<std::size_t>(next)].Resource;
      ++next;
      if (IsResource(records, sub) && state[static_cast<std::size_t>(sub)] == kNotVisited) {
        state[static_cast<std::size_t>(sub)] = kOnPath;
        stack.emplace_back(sub, 0);
      }
      continue;
    }
    const int finished = resource;
    stack.pop_back();
    finish(finished);
    state[static_cast<std::size_t>(finished)] = kFinished;
  }
}

// Member calendars of every resource.
std::vector<std::vector<int>> AllMemberCalendars(const PlanRecords& records) {
  const int count = records.GetResourceCount();
  std::vector<std::vector<int>> members(static_cast<std::size_t>(count));
  std::vector<std::uint8_t> state(static_cast<std::size_t>(count), kNotVisited);
  const auto finish = [&](int r) {
    const CResource& resource = *records.GetResource(r);
    std::vector<int>& list = members[static_cast<std::size_t>(r)];
    if (resource.Calendar != -1) list.push_back(resource.Calendar);
    for (const CSubResourceEntry& entry : resource.SubResources) {
      if (!IsResource(records, entry.Resource) || state[static_cast<std::size_t>(entry.Resource)] != kFinished)
        continue;
      const std::vector<int>& sub = members[static_cast<std::size_t>(entry.Resource)];
      list.insert(list.end(), sub.begin(), sub.end());
    }
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  };
  for (int r = 0; r < count; ++r) VisitSubResourcesFirst(records, state, r, finish);
  return members;
}

void ShowSlotsWarning(ApplicationContext& context) {
  PromptRequest request;
  request.text = LoadResString(kStrResourceCalendarsWarning);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Warning;
  request.defaultResult = PromptResult::Ok;
  context.Prompt().Ask(request);
}

// The bitmap of a plan calendar; null (all working) for -1 or an index that
// names no plan calendar.
const CalendarBitmap* BitmapOf(const PlanCalendars& calendars, int calendar) {
  return calendar >= 0 && calendar < calendars.GetCalendarCount() ? calendars.GetBitmap(calendar) : nullptr;
}

bool AllWorking(const CalendarBitmap& bitmap) {
  const std::span<const std::uint64_t> words = bitmap.Words();
  return std::all_of(words.begin(), words.end(), [](std::uint64_t word) { return word == 0; });
}

// Whether two calendars have the same periods, null standing for an
// all-working bitmap of the axis length. A full bitmap of the axis costs
// a megabyte on a quarter-hour plan: the all-working one is never made.
bool SamePeriods(const CalendarBitmap* a, const CalendarBitmap* b, int length) {
  if (a == b) return true;
  if (a == nullptr) return b->Length() == length && AllWorking(*b);
  if (b == nullptr) return a->Length() == length && AllWorking(*a);
  return *a == *b;
}

// Whether every member calendar the merge takes (those of the axis length)
// marks no period the leader's calendar leaves working; null: all working.
bool MembersWithinLeader(const PlanCalendars& calendars, const std::vector<int>& members,
                         const CalendarBitmap* leader, int length) {
  for (const int c : members) {
    const CalendarBitmap* bitmap = BitmapOf(calendars, c);
    if (bitmap == nullptr || bitmap == leader || bitmap->Length() != length) continue;
    if (leader == nullptr) {
      if (!AllWorking(*bitmap)) return false;
      continue;
    }
    const std::span<const std::uint64_t> own = bitmap->Words();
    const std::span<const std::uint64_t> lead = leader->Words();
    std::uint64_t outside = 0;
    for (std::size_t w = 0; w < own.size(); ++w) outside |= own[w] & ~lead[w];
    if (outside != 0) return false;
  }
  return true;
}

// Resources sharing one list of member calendars; the first is the leader.
struct CalendarGroup {
  const std::vector<int>* members = nullptr;
  std::vector<int> resources;
};

}  // namespace

std::vector<int> GetResourceMemberCalendars(const PlanRecords& records, int resource) {
  if (!records.IsResourceIndex(resource)) return {};
  std::vector<std::vector<int>> members = AllMemberCalendars(records);
  return std::move(members[static_cast<std::size_t>(resource)]);
}

void RollUpSubResourceCosts(PlanRecords& records) {
  const int count = records.GetResourceCount();
  records.Resources().ForEach([](CResource& resource) { resource.UnitCost = resource.Cost; });
  std::vector<std::uint8_t> state(static_cast<std::size_t>(count), kNotVisited);
  const auto finish = [&](int r) {
    CResource& resource = *records.GetResource(r);
    for (const CSubResourceEntry& entry : resource.SubResources) {
      if (!IsResource(records, entry.Resource) || state[static_cast<std::size_t>(entry.Resource)] != kFinished)
        continue;
      resource.UnitCost += entry.Amount * records.GetResource(entry.Resource)->UnitCost;
    }
  };
  for (int r = 0; r < count; ++r) VisitSubResourcesFirst(records, state, r, finish);
}

ResourceCalendarsResult RebuildResourceCalendars(PlanRecords& records, PlanCalendars& calendars,
                                                 ApplicationContext* context) {
  ResourceCalendarsResult result;
  calendars.FreeTemporaryCalendars();
  const int count = records.GetResourceCount();
  if (count == 0) return result;
  records.Resources().ForEach([](CResource& resource) { resource.WorkCalendar = resource.Calendar; });

  const std::vector<std::vector<int>> members = AllMemberCalendars(records);
  std::vector<CalendarGroup> groups;
  std::map<std::vector<int>, std::size_t> groupOf;
  for (int r = 0; r < count; ++r) {
    const std::vector<int>& list = members[static_cast<std::size_t>(r)];
    if (list.size() == 1) {
      // One calendar: nothing to merge. A crew without a calendar of its own
      // still cannot work when its members cannot.
      records.GetResource(r)->WorkCalendar = list.front();
      continue;
    }
    const auto [it, added] = groupOf.try_emplace(list, groups.size());
    if (added) groups.push_back(CalendarGroup{&list, {}});
    groups[it->second].resources.push_back(r);
  }

  const int length = calendars.GetTimeAxisLength();
  for (const CalendarGroup& group : groups) {
    const int leaderCalendar = records.GetResource(group.resources.front())->Calendar;
    const CalendarBitmap* leader = BitmapOf(calendars, leaderCalendar);
    // The merge is the leader's calendar when that calendar is one of the
    // members and holds every other member's non-working periods: then it
    // is known without being made.
    bool leaderIsMerge =
        (leader == nullptr || leader->Length() == length) &&
        (leader == nullptr || std::binary_search(group.members->begin(), group.members->end(), leaderCalendar)) &&
        MembersWithinLeader(calendars, *group.members, leader, length);
    CalendarBitmap merged;
    if (!leaderIsMerge) {
      merged = CalendarBitmap(length);
      for (const int c : *group.members) {
        const CalendarBitmap* bitmap = BitmapOf(calendars, c);
        if (bitmap != nullptr && bitmap->Length() == length) merged.OrWith(*bitmap);
      }
      leaderIsMerge = SamePeriods(&merged, leader, length);
    }
    if (leaderIsMerge) {
      // The leader's calendar already is the merge: no temporary calendar.
      // A member whose own calendar differs from the merge uses the leader's.
      // Many members share a calendar: each is compared once.
      std::map<int, bool> differs{{leaderCalendar, false}};
      for (const int r : group.resources) {
        CResource& resource = *records.GetResource(r);
        const auto [known, added] = differs.try_emplace(resource.Calendar, false);
        if (added) known->second = !SamePeriods(BitmapOf(calendars, resource.Calendar), leader, length);
        if (known->second) resource.WorkCalendar = leaderCalendar;
      }
      continue;
    }
    if (result.slotsRanOut) continue;
    const int slot = calendars.AddTemporaryCalendar(std::move(merged));
    if (slot < 0) {
      result.slotsRanOut = true;
      if (context != nullptr) ShowSlotsWarning(*context);
      continue;
    }
    ++result.temporaryCalendars;
    for (const int r : group.resources) records.GetResource(r)->WorkCalendar = slot;
  }

  RollUpSubResourceCosts(records);
  return result;
}

}  // namespace quel
