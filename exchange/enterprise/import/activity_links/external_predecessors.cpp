// Relationships from activities of projects that were not imported: the
// plan cannot link to them, so each successor gets a start-on-or-after
// constraint at the latest date its outside predecessors allow, read from
// those activities' early dates in the database.
#include <string>
#include <unordered_map>
#include <vector>

#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/string_array_variant.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "model/records/task_record.h"

namespace quel::enterprise {
namespace {

constexpr int kFinishToStart = 0;
constexpr int kFinishToFinish = 1;
constexpr int kStartToStart = 2;
constexpr int kStartToFinish = 3;

// The earliest start a record allows its successor. A finish date names
// the last period the predecessor works, so a successor driven by a finish
// starts one period after it, in every plan unit; one driven by a start
// takes that period itself.
int EarliestStartOf(const ExternalLinkRecord& record) {
  const bool finishDriven = record.typeCode == kFinishToStart || record.typeCode == kFinishToFinish;
  return record.drivingDate + record.lag + (finishDriven ? 1 : 0);
}

}  // namespace

void CVantryJImport::SendExternalActivitiesAhead(const std::string& projectObjectId) {
  ActivityLinkState& state = linkState_;
  // Only the outside activities no earlier project asked for: their dates
  // do not change during one import.
  state.wantedExternalIds.clear();
  for (const std::string& objectId : state.externalPredecessorIds)
    if (state.fetchedExternalIds.insert(objectId).second) state.wantedExternalIds.push_back(objectId);
  state.externalCallKey = "GetActivitiesViaArray " + projectObjectId;
  if (!answersAhead_) return;
  const std::filesystem::path file = WorkingFileName("EXT");
  Variant objectIds = StringArrayToVariant(state.wantedExternalIds);
  std::int16_t found = 0;
  answersAhead_->Send(state.externalCallKey, file, &IVantryJLinkInterface::GetActivitiesViaArray, &objectIds,
                      file.string(), &found);
}

void CVantryJImport::ResolveExternalPredecessors() {
  CBrenmoDoc& plan = *newPlan_;
  ActivityLinkState& state = linkState_;
  const std::filesystem::path file = AnswerFileFor(state.externalCallKey, "EXT");
  const std::string method = "Method CVantryJLink::GetExternalActivities Failed";
  try {
    if (!TakeAnswerAhead(state.externalCallKey)) {
      Variant objectIds = StringArrayToVariant(state.wantedExternalIds);
      std::int16_t found = 0;
      bridge_->Call(&IVantryJLinkInterface::GetActivitiesViaArray, &objectIds, file.string(), &found);
    }
  } catch (const BridgeError& error) {
    DisconnectBridge();
    ReportBridgeFailure(error, method, true);
  }
  AnswerRecords activities("Activity");
  LoadAnswer(file, method, activities);
  for (std::size_t i = 0; i < activities.Count(); ++i) {
    const AnswerRecord activity = activities[i];
    state.externalActivities.insert_or_assign(
        ReadChildText(activity, "ObjectId"),
        ExternalActivityDates{ReadChildPlanTime(activity, "EarlyStartDate", 1),
                              ReadChildPlanTime(activity, "EarlyFinishDate", 0)});
  }

  // Driving dates; an activity the database did not return leaves 0, so
  // its records give their lag alone.
  for (ExternalLinkRecord& record : state.externalLinks) {
    const auto dates = state.externalActivities.find(record.externalActivityObjectId);
    if (dates == state.externalActivities.end()) continue;
    const int local = FindTaskIndex(std::atoi(record.localActivityObjectId.c_str()));
    const auto movedBack = [&](int date) {
      // The successor's own working time decides how far back it starts.
      if (local < 0) return date;
      const CTask& task = *plan.GetTask(local);
      return plan.AddWorkingPeriods(task, date, task.RemainingDuration, 0, true);
    };
    switch (record.typeCode) {
      case kFinishToStart: record.drivingDate = dates->second.earlyFinish; break;
      case kFinishToFinish: record.drivingDate = movedBack(dates->second.earlyFinish); break;
      case kStartToStart: record.drivingDate = dates->second.earlyStart; break;
      case kStartToFinish: record.drivingDate = movedBack(dates->second.earlyStart); break;
      default: break;
    }
  }

  // The latest start each successor's outside predecessors allow.
  std::unordered_map<std::string, int> latest;
  for (const ExternalLinkRecord& record : state.externalLinks) {
    const auto [entry, added] = latest.try_emplace(record.localActivityObjectId, EarliestStartOf(record));
    if (!added && EarliestStartOf(record) > entry->second) entry->second = EarliestStartOf(record);
  }
  for (const ExternalLinkRecord& record : state.externalLinks) {
    const int local = FindTaskIndex(std::atoi(record.localActivityObjectId.c_str()));
    if (local < 0) continue;
    CTask& task = *plan.GetTask(local);
    // A constraint of its own, or one an earlier project gave it, stands.
    if (task.ConstraintType != kConstraintNone) continue;
    task.ConstraintType = kConstraintStartOnOrAfter;
    task.ConstraintDate = latest[record.localActivityObjectId];
  }
}

}  // namespace quel::enterprise
