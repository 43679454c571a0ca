/*
 * Brings over what merged tasks rely on, keeps cross-plan links as plan data and reads a file's
 * modification time. Indices differ between two plans, so calendars are matched by name and
 * resources by ID, and each index is translated before it is stored in the target. Calendars have
 * to be copied before resources, because a resource's calendar is looked up in the target. Cross
 * links are written as numbered, TAB-separated lines beside a count, and the reader goes by that
 * count.
 */
#include "document/merge/merge_plan_parts.h"

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <filesystem>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

void CopyMissingCalendars(CBrenmoDoc& target, const CBrenmoDoc& source, const std::set<std::string>* only) {
  const PlanCalendars& from = source.GetCalendars();
  const std::vector<std::string> names = source.GetCalendarNames();
  bool added = false;
  for (int c = 0; c < from.GetCalendarCount() && static_cast<std::size_t>(c) < names.size(); ++c) {
    const std::string& name = names[static_cast<std::size_t>(c)];
    const CalendarRecord* record = from.GetCalendar(c);
    // A name that occurs twice in the source is copied once: by the second turn the target already
    // has it.
    if (record == nullptr || (only != nullptr && only->count(name) == 0) || target.FindCalendar(name) >= 0) continue;
    if (!target.AddCalendar(name)) continue;
    const int made = target.FindCalendar(name);
    if (CalendarRecord* copy = target.GetCalendars().GetCalendar(made)) {
      *copy = *record;
      // The bitmap is rebuilt for each calendar after its record is overwritten; the code list is
      // refreshed once, after the loop.
      target.RebuildCalendarBitmap(made);
      added = true;
    }
  }
  if (added) target.RefreshCalendarCodeList();
}

void CopyMissingResources(CBrenmoDoc& target, const CBrenmoDoc& source, const std::set<std::string>* only) {
  const std::vector<std::string> calendarNames = source.GetCalendarNames();
  // Gives the target's index for a source calendar, or -1 when the source index is out of range.
  // It sees only calendars the target holds by now.
  const auto calendarOf = [&](int calendar) {
    return calendar >= 0 && static_cast<std::size_t>(calendar) < calendarNames.size()
               ? target.FindCalendar(calendarNames[static_cast<std::size_t>(calendar)])
               : -1;
  };
  const PlanRecords& from = source.GetRecords();
  const auto count = static_cast<std::size_t>(from.GetResourceCount());
  // The resources to copy, and the sub-resources they use that the
  // receiving plan lacks (whatever the filter says, and those of theirs):
  // a copied resource keeps its whole make-up.
  std::vector<bool> copied(count, false);
  std::vector<int> pending;
  // Marks a resource once. The copied flag also ends circular make-ups: if A uses B and B uses A,
  // A is refused the second time. A resource the target already has is not taken, so its parts are
  // not followed either.
  const auto take = [&](int r) {
    const CResource* resource = source.GetResource(r);
    int existing = -1;
    if (resource == nullptr || resource->ID.empty() || copied[static_cast<std::size_t>(r)] ||
        target.FindResourceIndexById(resource->ID, existing))
      return;
    copied[static_cast<std::size_t>(r)] = true;
    pending.push_back(r);
  };
  for (int r = 0; r < static_cast<int>(count); ++r) {
    const CResource* resource = source.GetResource(r);
    if (resource != nullptr && (only == nullptr || only->count(resource->ID) != 0)) take(r);
  }
  // The list grows while it is walked, so it is walked by index; a range-based loop would break
  // when push_back reallocates.
  for (std::size_t next = 0; next < pending.size(); ++next)
    for (const CSubResourceEntry& sub : source.GetResource(pending[next])->SubResources)
      if (sub.Resource >= 0 && static_cast<std::size_t>(sub.Resource) < count) take(sub.Resource);
  // In the source's order; the entries are pointed at the receiving plan's
  // records once every copy is there.
  std::vector<int> made;
  for (int r = 0; r < static_cast<int>(count); ++r) {
    if (!copied[static_cast<std::size_t>(r)]) continue;
    CResource copy = *source.GetResource(r);
    copy.Calendar = calendarOf(copy.Calendar);
    copy.WorkCalendar = copy.Calendar;
    // These entries hold source indices, which would point at other resources in the target. The
    // loop over the made copies fills them again.
    copy.SubResources.clear();
    int index = -1;
    if (target.AppendResource(copy) && target.FindResourceIndexById(copy.ID, index)) made.push_back(r);
  }
  for (int r : made) {
    const CResource& original = *source.GetResource(r);
    int index = -1;
    target.FindResourceIndexById(original.ID, index);
    CResource& copy = *target.GetResource(index);
    for (const CSubResourceEntry& sub : original.SubResources) {
      const CResource* part = source.GetResource(sub.Resource);
      int found = -1;
      // The part may be a fresh copy or a resource the target had before under that ID. An entry
      // with neither is left out.
      if (part == nullptr || !target.FindResourceIndexById(part->ID, found)) continue;
      CSubResourceEntry mapped = sub;
      mapped.Resource = found;
      copy.SubResources.push_back(mapped);
    }
  }
}

namespace {

constexpr std::string_view kCrossLinksName = "MergeCrossLinks";
constexpr std::string_view kCrossLinksSection = "Links";

}  // namespace

void StoreMergeCrossLinks(CBrenmoDoc& plan, const std::vector<MergeCrossLink>& links) {
  // The count limits what is read: storing two links over five earlier ones does not touch Link3
  // to Link5, but they are no longer reached.
  plan.SetPlanDataValue(kCrossLinksName, kCrossLinksSection, "Count", std::to_string(links.size()));
  for (std::size_t n = 0; n < links.size(); ++n) {
    const MergeCrossLink& link = links[n];
    const std::string line = link.otherPlan + '\t' + link.fromId + '\t' + link.toId + '\t' + std::to_string(link.kind) +
                             '\t' + std::to_string(link.lag);
    plan.SetPlanDataValue(kCrossLinksName, kCrossLinksSection, "Link" + std::to_string(n + 1), line);
  }
}

std::vector<MergeCrossLink> ReadMergeCrossLinks(CBrenmoDoc& plan) {
  std::vector<MergeCrossLink> links;
  const int count = std::atoi(plan.GetPlanDataValue(kCrossLinksName, kCrossLinksSection, "Count", "0").c_str());
  for (int n = 1; n <= count && n <= PlanRecords::kMaxTasks; ++n) {
    const std::string line = plan.GetPlanDataValue(kCrossLinksName, kCrossLinksSection, "Link" + std::to_string(n), "");
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
      const std::size_t tab = line.find('\t', start);
      // Empty parts are kept, so an empty line yields one empty part and fails the check for five
      // below.
      parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (parts.size() != 5 || parts[0].empty() || parts[1].empty() || parts[2].empty()) continue;
    links.push_back({parts[0], parts[1], parts[2], std::atoi(parts[3].c_str()), std::atoi(parts[4].c_str())});
  }
  return links;
}

// The file clock's epoch may differ from the system clock's, hence the conversion before counting.
// The error code keeps a missing file from throwing.
std::int64_t MergeFileSeconds(const std::string& file) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return 0;
  const auto system = std::chrono::file_clock::to_sys(written);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

}  // namespace quel
