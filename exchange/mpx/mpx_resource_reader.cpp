// Resources (records 40/41 and 50) with their calendars (55 to 57), and
// their names made IDs once the assignments are read.
#include <string>
#include <unordered_set>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/mpx/mpx_import.h"
#include "exchange/mpx/mpx_text.h"
#include "exchange/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {
namespace {

constexpr std::size_t kResourceIdLength = 16;
constexpr std::size_t kCalendarNameLength = 64;
constexpr int kHourPlan = 24;
constexpr double kDaysPerYear = 365.0;
constexpr double kMinutesPerHour = 60.0;
constexpr std::string_view kLabourResourceId = "_LABOR";

// These index the positions found by MapFieldPositions, in the order of the field list; they are
// not columns of the record.
enum ResourceField : int { kId = 0, kName = 1, kCalendar = 2, kMaxUnits = 3, kRate = 4 };

// IDs that agree in their first 16 characters become the same ID, and ReadResource then treats the
// second as a duplicate.
std::string ResourceId(std::string_view text) {
  std::string id = MakeUpper(text);
  if (id.size() > kResourceIdLength) id.resize(kResourceIdLength);
  return id;
}

}  // namespace

// The result is a rate per hour in hour plans and per day in day plans. With 8 hours a day, "20/h"
// stays 20 in an hour plan and becomes 160 in a day plan. A rate with no unit found here is taken
// to be per plan unit already, which is why "/h" is not tested in the first block nor "/d" in the
// second.
double CMPXImport::ConvertRate(std::string_view text) const {
  const double rate = ParseNumber(text);
  const double hoursPerDay = HoursPerDay();
  const double weekHours = hoursPerWeek_;
  const auto has = [&](std::string_view unit) { return text.find(unit) != std::string_view::npos; };
  // Monthly rates ("/mon") must not be taken for rates per minute ("/m");
  // a month counts as a twelfth of a year.
  const bool month = has("/mo");
  const bool minute = has("/m") && !month;
  if (subUnitsPerDay_ == kHourPlan) {
    if (has("/y")) return rate / (kDaysPerYear * hoursPerDay);
    if (month) return rate * 12.0 / (kDaysPerYear * hoursPerDay);
    if (has("/w")) return rate / weekHours;
    if (has("/d")) return rate / hoursPerDay;
    if (minute) return rate * kMinutesPerHour;
    return rate;
  }
  if (has("/y")) return rate / kDaysPerYear;
  if (month) return rate * 12.0 / kDaysPerYear;
  // The divisor is the number of working days in a week: 40 hours at 8 a day make 5, so "1000/w"
  // becomes 200 a day.
  if (has("/w")) return rate / (weekHours / hoursPerDay);
  if (has("/h")) return rate * hoursPerDay;
  if (minute) return rate * hoursPerDay * kMinutesPerHour;
  return rate;
}

// The field definition decides how resource records are read: record 41 is preferred, 40 serves
// when there is none, and without either no resource is read. Reading starts after the definition,
// so resource records in front of it are not taken.
void CMPXImport::ReadResources() {
  std::string list = LoadResString(kStrNumberList);
  std::size_t at = 0;
  while (at < records_.size() && records_[at].Number() != "41") ++at;
  if (at == records_.size()) {
    list = std::string(kMpxResourceFieldNames);
    at = 0;
    while (at < records_.size() && records_[at].Number() != "40") ++at;
    if (at == records_.size()) return;
  }
  const std::vector<int> positions = MapFieldPositions(records_[at].fields, list);
  // Stays -1 until a resource has been added, so a calendar record before that is warned about and
  // stepped over.
  int last = -1;
  int count = 0;
  ++at;
  while (at < records_.size()) {
    const MpxRecord& record = records_[at];
    if (record.Number() == "50") {
      ReadResource(record, positions, last);
      ShowStatusCount(kStrAddingResource, count++);
      ++at;
    } else if (record.Number() == "55") {
      if (last < 0) {
        Warn(record.line, Format(LoadResString(kStrOrphanRecord), "55", "50"));
        ++at;
      } else {
        // Nothing here moves the index on: ReadResourceCalendar has to leave it past this record,
        // or the loop would not end.
        ReadResourceCalendar(at, last);
      }
    } else {
      ++at;
    }
  }
}

void CMPXImport::ReadResource(const MpxRecord& record, const std::vector<int>& positions, int& last) {
  CBrenmoDoc& plan = Plan();
  const auto field = [&](int position) -> const std::string& {
    // A field the position list does not reach is asked for as -1, never by reading past the list.
    return FieldAt(record.fields, position < static_cast<int>(positions.size()) ? positions[static_cast<std::size_t>(position)] : -1);
  };
  const std::string id = ResourceId(field(kId));
  if (id.empty()) return;
  int existing = -1;
  // The first owner of an ID keeps it, whether it came from this file or was in the plan before.
  if (resourceOfFileId_.contains(id) || plan.FindResourceIndexById(id, existing)) {
    Warn(record.line, Format(LoadResString(kStrDuplicateResource), id));
    return;
  }
  CResource resource;
  // The defaults are filled in first, so an empty units field or an unknown calendar name leaves
  // the default in place.
  plan.GetResourceOrDefaults(id, resource);
  resource.ID = id;
  resource.Description = field(kName);
  if (!field(kCalendar).empty()) {
    const std::string name = field(kCalendar).substr(0, kCalendarNameLength);
    const int calendar = plan.FindCalendar(name);
    if (calendar >= 0) resource.Calendar = calendar;
  }
  if (!field(kMaxUnits).empty()) {
    resource.SupplyType = kSupplyConstant;
    resource.SupplyAmount = ParseNumber(field(kMaxUnits));
  }
  const double cost = field(kRate).empty() ? 0.0 : ConvertRate(field(kRate));
  resource.Cost = cost;
  if (!plan.AppendResource(resource)) {
    Warn(record.line, Format(LoadResString(kStrResourceRefused), id));
    return;
  }
  // The index relies on AppendResource adding at the end; assigning it through the reference tells
  // ReadResources which resource is current.
  last = plan.GetRecords().GetResourceCount() - 1;
  resourceOfFileId_.emplace(id, last);
  // Costs roll up as labour: the rate becomes the resource's labour entry.
  int labour = -1;
  // This applies only when the plan has the labour resource and this is not that resource, which
  // would otherwise contain itself. The own cost is then cleared, so that the rate is held in one
  // place.
  if (cost != 0.0 && plan.FindResourceIndexById(kLabourResourceId, labour) && labour != last) {
    plan.AddSubResource(last, labour, cost, kSubResourceConstant);
    plan.GetResource(last)->Cost = 0.0;
  }
}

// Renames only resources this import added and leaves their indexes alone, so the map from file
// IDs stays valid. Of two resources described as "Smith", the first becomes "SMITH" and the second
// keeps its file ID.
void CMPXImport::UseResourceNamesAsIds() {
  CBrenmoDoc& plan = Plan();
  const int count = plan.GetRecords().GetResourceCount();
  std::unordered_set<std::string> ids;
  for (int r = 0; r < count; ++r) ids.insert(MakeUpper(plan.GetResource(r)->ID));
  std::vector<bool> imported(static_cast<std::size_t>(count), false);
  for (const auto& entry : resourceOfFileId_)
    if (entry.second < count) imported[static_cast<std::size_t>(entry.second)] = true;
  for (int r = 0; r < count; ++r) {
    CResource* resource = plan.GetResource(r);
    if (!imported[static_cast<std::size_t>(r)] || resource->Description.empty()) continue;
    const std::string id = ResourceId(resource->Description);
    if (ids.contains(id)) continue;
    resource->ID = id;
    // The old ID stays in the set too, so a later resource cannot take an ID that was given up
    // earlier in this loop.
    ids.insert(id);
  }
}

}  // namespace quel
