// The resource library, the resource assignments and the relationships.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_link_placement.h"
#include "exchange/olderplanner/mallor_import_steps.h"
#include "exchange/string_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/assignment_batch.h"
#include "model/resources/assignment_progress.h"
#include "model/resources/plan_resources.h"

namespace quel {

namespace {

// Written in capitals because the resource IDs are stored and looked up in upper case.
constexpr std::string_view kMallorLabourResource = "_LABOR";
constexpr std::size_t kMallorSupplyPeriods = 6;
constexpr std::size_t kMallorResourceCodeLength = 8;

// Type 2 has no case of its own: like any unknown number it becomes finish to start.
int MallorLinkKind(int type) {
  switch (type) {
    case 1: return kLinkStartToStart;
    case 3: return kLinkFinishToFinish;
    case 4: return kLinkStartToFinish;
    default: return kLinkFinishToStart;
  }
}

}  // namespace

// Appends one plan resource per library record, then completes the stored resource with its supply
// and its labour share. Records of another kind, with a blank ID or refused by AppendResource are
// passed over, and reading goes on with the next one.
void MallorImport::ReadResources() {
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  std::vector<std::uint8_t> bytes;
  while (file.ReadFixed(kMallorRlbLength, bytes)) {
    const MallorRecord record(bytes);
    const std::int32_t kind = record.Int32(172);
    if (kind != 0 && kind != 1) continue;
    const std::string id = MakeUpper(record.Trimmed(0, kMallorResourceCodeLength));
    if (id.empty()) continue;
    CResource resource;
    plan_.GetResourceOrDefaults(id, resource);
    resource.ID = id;
    const std::string description = record.Trimmed(12, 40);
    const std::string unit = record.Trimmed(8, 4);
    resource.Description = unit.empty() ? description : Format("%s (%s)", description, unit);
    if (!plan_.AppendResource(resource)) continue;
    // The resource just appended is the last one. The supply is written to this stored resource,
    // not to the local one that was handed to AppendResource.
    const int index = plan_.GetRecords().GetResourceCount() - 1;
    CResource& stored = *plan_.GetResource(index);
    std::int32_t amounts[kMallorSupplyPeriods];
    std::int32_t dates[kMallorSupplyPeriods];
    bool anyAmount = false;
    std::size_t lastDated = kMallorSupplyPeriods;
    for (std::size_t i = 0; i < kMallorSupplyPeriods; ++i) {
      // Six periods of 12 bytes each, the amount at the start and its end date 8 bytes further on.
      // The last date ends at byte 172, where the kind begins.
      amounts[i] = record.Int32(100 + 12 * i);
      dates[i] = record.Int32(108 + 12 * i);
      anyAmount = anyAmount || amounts[i] != 0;
      if (dates[i] != 0) lastDated = i;
    }
    // Without a first end date the first amount holds throughout, and the later periods are not
    // used.
    if (anyAmount && dates[0] == 0) {
      stored.SupplyType = kSupplyConstant;
      stored.SupplyAmount = amounts[0];
    } else if (anyAmount) {
      // Amount i holds until date i; the next one from the day after.
      stored.SupplyType = kSupplyProfiled;
      stored.Supplies.clear();
      // One amount follows the last dated one. With dates in periods 0 and 1, lastDated is 1 and
      // count is 3, so the third amount runs on from the day after the second date. The first date
      // is set in this branch, so lastDated is a real index here.
      const std::size_t count = std::min(kMallorSupplyPeriods, lastDated + 2);
      stored.Supplies.push_back({static_cast<double>(amounts[0]), plan_.PlanInfo().StartDate, 0});
      for (std::size_t k = 1; k < count; ++k) {
        const int previous = MallorDateToPlan(dates[k - 1], false);
        // Adding one day's sub-units moves the start to the day after the previous end. A previous
        // date that converts to 0 leaves the start at 0.
        const int from = previous == 0 ? 0 : previous + plan_.GetSubUnitsPerDay();
        stored.Supplies.push_back({static_cast<double>(amounts[k]), from, 0});
      }
    }
    int labour = -1;
    // The link is made only if the labour resource is already in the plan, and the index test
    // keeps that resource from becoming part of itself. The amount is stored in hundredths: 150
    // stands for 1.5.
    if (plan_.FindResourceIndexById(kMallorLabourResource, labour) && labour != index) {
      plan_.AddSubResource(index, labour, record.Int32(52) / 100.0, kSubResourceConstant);
    }
  }
}

// Works in two passes: the records are first gathered with one entry per task and resource, then
// written to the plan. A record whose task or resource is not found is skipped.
void MallorImport::ReadAssignments() {
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  // A later record of a task and resource replaces the earlier one; the
  // assignments keep the order in which their pairs first came.
  std::vector<std::pair<int, CAssignment>> read;
  std::map<std::pair<int, int>, std::size_t> positionOfPair;
  std::vector<std::uint8_t> bytes;
  while (file.ReadFixed(kMallorResLength, bytes)) {
    const MallorRecord record(bytes);
    int task = 0;
    int resource = 0;
    if (!run_.FindTaskIndex(ActivityId(record, 0), task)) continue;
    if (!plan_.FindResourceIndexById(MakeUpper(record.Trimmed(12, kMallorResourceCodeLength)), resource)) continue;
    CAssignment assignment;
    plan_.NewAssignmentFromDefaults(assignment, resource);
    assignment.Budget = Money(record.Int32(40));
    assignment.Actual = Money(record.Int32(48));
    // The figure at 52 is taken to include the actual: 500 with an actual of 200 leaves 300.
    assignment.Remaining = Money(record.Int32(52)) - assignment.Actual;
    // What the schedule loads: a rate per sub-unit under Normal loading.
    UpdateAssignmentAmount(*plan_.GetTask(task), assignment);
    // The map holds the pair's index in `read`. For a new pair read.size() is the place the next
    // emplace_back fills, so the two must stay together. Records for pairs A, B, A leave two
    // entries, with the third record's values in the first.
    const auto [at, added] = positionOfPair.try_emplace({task, resource}, read.size());
    if (added) {
      read.emplace_back(task, assignment);
    } else {
      read[at->second].second = assignment;
    }
  }
  AssignmentBatch batch(plan_.GetRecords(), plan_.GetPlanResources());
  // No pair occurs twice in `read`, so the lookup need not find what this loop has put into the
  // batch. An assignment the task already has is overwritten in place; the others go through the
  // batch, which is committed once at the end.
  for (const auto& [task, assignment] : read) {
    if (CAssignment* existing = plan_.FindTaskAssignment(task, assignment.Resource)) {
      *existing = assignment;
    } else {
      batch.InsertAssignment(task, assignment, kAssignmentGroupResources);
    }
  }
  batch.Commit();
}

// Gathers the links of the whole file before placing them, since PlaceImportLinks takes them as
// one list. Both ends must be known tasks; otherwise the record is dropped without a warning.
void MallorImport::ReadRelationships() {
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  std::vector<ImportLink> links;
  std::vector<std::uint8_t> bytes;
  while (file.ReadFixed(kMallorRelLength, bytes)) {
    const MallorRecord record(bytes);
    int predecessor = 0;
    int successor = 0;
    const std::string from = ActivityId(record, 0);
    if (from.empty() || !run_.FindTaskIndex(from, predecessor) || !run_.FindTaskIndex(ActivityId(record, 12), successor))
      continue;
    links.push_back({predecessor, successor, Duration(record.Int16(26)), MallorLinkKind(record.Int16(24))});
  }
  // The callback receives an index into `links`, so the list must keep its order and stay alive
  // until the placement is done.
  PlaceImportLinks(plan_, links, [&](std::size_t l) {
    run_.AddWarning(Format(LoadResString(kStrMallorLoopLink), plan_.GetTask(links[l].predecessor)->ID,
                           plan_.GetTask(links[l].successor)->ID));
  });
}

}  // namespace quel
