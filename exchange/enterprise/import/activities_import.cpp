// The activities of one enterprise project as tasks of the plan: identity,
// name, type, durations, calendar, actual, baseline and constraint dates,
// the suspension split, the four imported early and late dates, and their
// places under the WBS summaries.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/memory/prefault.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/fields/user_field_values.h"
#include "document/plan_settings.h"
#include "exchange/enterprise/import/activity_fields.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/import_log.h"
#include "exchange/enterprise/import/plan_units.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_dates.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/links/link_batch.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"
#include "platform/widgets/progress_window.h"

namespace quel::enterprise {
namespace {

constexpr int kTextFieldType = 1;
constexpr int kStartDateFieldType = 2;
constexpr int kFinishDateFieldType = 3;
constexpr int kCodeFieldType = 8;
constexpr std::size_t kKeptIdLength = 29;
constexpr int kWbsSummaryActivity = 5;

// A user field the import writes on every task: found by its name (made
// when the plan has none) when first written, then by its number.
class EveryTaskField {
 public:
  EveryTaskField(unsigned int nameId, int type) : name_(LoadResString(nameId)), type_(type) {}
  int Id(CBrenmoDoc& plan) {
    if (id_ < 0) id_ = plan.GetTaskFields().FindOrAddUserField(name_, type_);
    return id_;
  }

 private:
  std::string name_;
  int type_;
  int id_ = -1;
};

// The storage a list reserved and has not written yet.
template <typename T>
std::span<std::byte> RoomOf(std::vector<T>& list) {
  return {reinterpret_cast<std::byte*>(list.data() + list.size()), (list.capacity() - list.size()) * sizeof(T)};
}

// The "Task Type" field's texts of the enterprise activity types.
class TaskTypeNames {
 public:
  TaskTypeNames() {
    for (int type = 0; type <= kWbsSummaryActivity; ++type)
      names_[static_cast<std::size_t>(type)] = GetXERTaskTypeTextByNumber(static_cast<unsigned int>(type));
  }
  std::string_view Of(int type) const {
    return type >= 0 && type <= kWbsSummaryActivity ? std::string_view(names_[static_cast<std::size_t>(type)])
                                                    : std::string_view();
  }

 private:
  std::array<std::string, kWbsSummaryActivity + 1> names_;
};

struct ConstraintRule {
  int type;
  // 1 start sense, 0 finish sense, -1 no date read.
  int sense;
};

// The plan constraint of an enterprise constraint type "0" to "8".
std::optional<ConstraintRule> ConstraintOf(std::string_view text) {
  static constexpr ConstraintRule kRules[] = {
      {kConstraintStartOn, 1},          {kConstraintStartOnOrBefore, 0}, {kConstraintStartOnOrAfter, 1},
      {kConstraintFinishOn, 0},         {kConstraintFinishOnOrBefore, 0}, {kConstraintFinishOnOrAfter, 0},
      {kConstraintAsLateAsPossible, -1}, {kConstraintMustStartOn, 1},     {kConstraintMustFinishOn, 0}};
  if (text.size() != 1 || text[0] < '0' || text[0] > '8') return std::nullopt;
  return kRules[text[0] - '0'];
}

}  // namespace

int CVantryJImport::PlanTimeOf(const OleDateTime& date, int startSense) const {
  return date.IsValid() ? DateTimeToPlanTime(*newPlan_, date, startSense) : 0;
}

int CVantryJImport::ReadChildPlanTime(const AnswerRecord& node, std::string_view pattern, int startSense) const {
  return PlanTimeOf(ReadChildDate(node, pattern), startSense);
}

std::string CVantryJImport::FormatHoursAsDuration(double hours, int decimals) const {
  const CBrenmoDoc& plan = *newPlan_;
  if (plan.GetSubUnitsPerDay() == 1) {
    const double perDay = plan.GetDates().Settings().m_dHoursPerDay;
    return Format("%s days", plan.FormatNumber(perDay > 0.0 ? hours / perDay : 0.0, 3, decimals));
  }
  return Format("%s hours", plan.FormatNumber(hours, 3, decimals));
}

int CVantryJImport::FindTaskIndex(int objectId) {
  // Read through the plan's reading accessors: a look-up changes no task.
  const CBrenmoDoc& plan = *newPlan_;
  const int count = plan.GetTaskCount();
  const auto indexFrom = [&](int first) {
    if (first < count) taskOfExternalUnique_.reserve(static_cast<std::size_t>(count));
    for (int t = first; t < count; ++t) taskOfExternalUnique_.try_emplace(plan.GetTask(t)->ExternalUnique, t);
    indexedExternalUniques_ = count;
  };
  if (indexedExternalUniques_ > count) {
    taskOfExternalUnique_.clear();
    indexFrom(0);
  } else {
    indexFrom(indexedExternalUniques_);
  }
  auto found = taskOfExternalUnique_.find(objectId);
  if (found != taskOfExternalUnique_.end() && plan.GetTask(found->second)->ExternalUnique != objectId) {
    // Tasks renumbered since they were indexed: index them again.
    taskOfExternalUnique_.clear();
    indexFrom(0);
    found = taskOfExternalUnique_.find(objectId);
  }
  return found == taskOfExternalUnique_.end() ? -1 : found->second;
}

std::string CVantryJImport::GetTaskIdText(int task) const {
  const CTask* record = task >= 0 && task < newPlan_->GetTaskCount() ? newPlan_->GetTask(task) : nullptr;
  return record == nullptr ? std::string() : record->ID;
}

bool CVantryJImport::IsTaskIdTaken(const std::string& id) {
  // The plan's ID index, kept up as tasks are appended, answers a new ID
  // (every new ID is one) without reading any task.
  int index = -1;
  return newPlan_->LookupTaskIndex(id, index);
}

std::string CVantryJImport::UniqueActivityId(const std::string& wanted) {
  std::string candidate = wanted;
  const std::string kept = wanted.substr(0, kKeptIdLength);
  for (int k = 1; IsTaskIdTaken(candidate); ++k) candidate = Format("%s-%d", kept, k);
  if (candidate != wanted)
    LogProgress(kProgressLeaveBar, Format(LoadResString(kStrNameChanged), wanted, candidate));
  return candidate;
}

void CVantryJImport::ReadActivityDurations(const ActivityFields& activity, CTask& task) {
  const CBrenmoDoc& plan = *newPlan_;
  const int periodsPerDay = plan.GetSubUnitsPerDay();
  const double perDay = plan.GetDates().Settings().m_dHoursPerDay;
  double hours = activity.remainingHours;
  if (hours == kAbsentDouble) {
    // Read as it stands it would be about -125 million periods.
    LogProgress(kProgressLeaveBar, Format(LoadResString(kStrVantryNoRemainingDuration), task.ID), {}, true);
    hours = 0.0;
  }
  task.RemainingDuration = HoursToPlanUnits(hours, periodsPerDay, perDay);
  if (PlanUnitsToHours(task.RemainingDuration, periodsPerDay, perDay) != hours) {
    if (task.RemainingDuration == 0) task.RemainingDuration = 1;
    const double kept = PlanUnitsToHours(task.RemainingDuration, periodsPerDay, perDay);
    const auto [read, shown] = FormatDifferingDurations(hours, kept);
    LogProgress(kProgressLeaveBar, Format(LoadResString(kStrDurationChanged), task.ID, read, shown), {}, true);
  }
  const double baseline = activity.baselineHours;
  task.OriginalDuration =
      baseline == kAbsentDouble ? task.RemainingDuration : HoursToPlanUnits(baseline, periodsPerDay, perDay);
}

CVantryJImport::ActivityDates CVantryJImport::ReadActivityDates(const ActivityFields& activity, CTask& task) {
  task.ActualStart = PlanTimeOf(activity.actualStart, 1);
  task.ActualFinish = PlanTimeOf(activity.actualFinish, 0);
  if (task.TaskType == kTaskFinishMilestone && task.ActualFinish != 0)
    task.ActualStart = task.ActualFinish + 1;
  else if (task.TaskType == kTaskStartMilestone && task.ActualStart != 0)
    task.ActualFinish = task.ActualStart - 1;
  task.TargetStart = PlanTimeOf(activity.baselineStart, 1);
  task.TargetFinish = PlanTimeOf(activity.baselineFinish, 0);
  if (const std::optional<ConstraintRule> rule = ConstraintOf(DecodedChildText(std::string(activity.constraintType)))) {
    task.ConstraintType = rule->type;
    if (rule->sense >= 0) task.ConstraintDate = PlanTimeOf(activity.constraintDate, rule->sense);
  }
  const double budget = activity.plannedTotalCost;
  if (budget != kAbsentDouble) task.BaselineBudgetCost = budget;

  // One at a time, in this order: a date off the plan's axis is recorded
  // as an edit error each.
  ActivityDates dates;
  dates.earlyStart = PlanTimeOf(activity.earlyStart, 1);
  dates.lateStart = PlanTimeOf(activity.lateStart, 1);
  dates.earlyFinish = PlanTimeOf(activity.earlyFinish, 0);
  dates.lateFinish = PlanTimeOf(activity.lateFinish, 0);
  if (task.TaskType == kTaskStartMilestone) {
    dates.earlyFinish -= 1;
    dates.lateFinish -= 1;
  } else if (task.TaskType == kTaskFinishMilestone) {
    dates.earlyStart += 1;
    dates.lateStart += 1;
  }
  if (task.ActualStart != 0) dates.earlyStart = dates.lateStart = task.ActualStart;
  if (task.ActualFinish != 0) dates.earlyFinish = dates.lateFinish = task.ActualFinish;
  return dates;
}

void CVantryJImport::SendCalendarsAhead(const AnswerRecords& activities, const std::vector<const ActivityFields*>* fields) {
  if (!answersAhead_) return;
  std::unordered_set<int> asked;
  for (std::size_t i = 0; i < activities.Count(); ++i) {
    const AnswerRecord activity = activities[i];
    const int type = fields != nullptr ? (*fields)[i]->type : ReadChildInt(activity, "Type");
    // The structure's summary activities become no tasks and ask for none.
    if (importWbs_ && type == kWbsSummaryActivity) continue;
    const int objectId = fields != nullptr ? (*fields)[i]->calendarObjectId : ReadChildInt(activity, "CalendarObjectId");
    if (KnownCalendarIndex(objectId) || !asked.insert(objectId).second) continue;
    const std::filesystem::path file = WorkingFileName("CAL");
    std::string ignored;
    answersAhead_->Send(CalendarQueryKey(objectId), file, &IVantryJLinkInterface::GetCalendars, file.string(),
                        CalendarWhereClause(objectId), &ignored);
  }
}

int CVantryJImport::ImportActivities(const std::string& projectObjectId, const AnswerRecords& activities,
                                     const std::string& projectId, const std::vector<const ActivityFields*>* fields) {
  CBrenmoDoc& plan = *newPlan_;
  LogDone(kStrImportLoadingTasks);
  const int count = static_cast<int>(activities.Count());
  // Appended task -> its WBS element's and its project's ObjectId.
  std::vector<std::pair<int, std::pair<std::string, std::string>>> placements;
  placements.reserve(static_cast<std::size_t>(count));
  const std::string projectPrefix = MakeUpper(projectId);
  const int projectNumber = std::atoi(projectObjectId.c_str());
  int refused = 0;
  // The values every task gets, set once the tasks are in.
  struct EveryTaskValues {
    int task;
    int type;
    ActivityDates dates;
  };
  std::vector<EveryTaskValues> everyTaskValues;
  everyTaskValues.reserve(static_cast<std::size_t>(count));
  // The tasks' room is made at once and its pages readied on a helper
  // thread while the tasks go in: fresh memory written page by page cost
  // the step more than all it reads of the activities.
  int appended = count;
  if (fields != nullptr && importWbs_)
    appended = static_cast<int>(std::count_if(fields->begin(), fields->end(), [](const ActivityFields* read) {
      return read->type != kWbsSummaryActivity;
    }));
  plan.GetRecords().ReserveTasks(plan.GetTaskCount() + appended);
  // The step's own lists, written from the first task on, first.
  std::vector<std::span<std::byte>> room{RoomOf(placements), RoomOf(everyTaskValues)};
  std::as_const(plan).GetRecords().Tasks().ForEachRoomPastRecords(
      [&room](void* first, std::size_t bytes) { room.emplace_back(static_cast<std::byte*>(first), bytes); });
  const PrefaultOnHelper roomReadied(std::move(room));
  RowProgressLine importingTask(LoadResString(kStrVantryImportingTaskOf), count, projectObjectId);
  EveryTaskField typeField(kStrTaskTypeField, kTextFieldType), projectField(kStrProjectIdField, kCodeFieldType),
      earlyStartField(kStrImportedEarlyStart, kStartDateFieldType),
      lateStartField(kStrImportedLateStart, kStartDateFieldType),
      earlyFinishField(kStrImportedEarlyFinish, kFinishDateFieldType),
      lateFinishField(kStrImportedLateFinish, kFinishDateFieldType);
  ActivityFields readHere;
  for (int i = 0; i < count; ++i) {
    const AnswerRecord activity = activities[static_cast<std::size_t>(i)];
    const ActivityFields& read = fields != nullptr ? *(*fields)[static_cast<std::size_t>(i)]
                                                   : (readHere = ReadActivityFields(activity, ReadsExpenseCosts()));
    log_.ShowLine(kProgressLeaveBar, importingTask.Line(GetNowText(setup_.context.Clock().Now()), i + 1));
    const int objectId = read.objectId;
    const int type = read.type;
    if (type == kWbsSummaryActivity && importWbs_) {
      wbsSummaryWbsIds_[objectId] = DecodedChildText(std::string(read.wbsObjectId));
      wbsSummaryProjectIds_[objectId] = DecodedChildText(std::string(read.projectObjectId));
      continue;
    }
    // Before the task is in the table: the plan's ID index answers it.
    const std::string id = MakeUpper(DecodedChildText(std::string(read.id)));
    std::string taskId = UniqueActivityId(prefixTaskIds_ ? Format("%s-%s", projectPrefix, id) : id);
    int resume = 0;
    ActivityDates dates;
    // Written where it lies in the table: a copy of the default task built
    // apart and copied in cost as much again.
    const auto fill = [&](CTask& task) {
      task.TraceRole = 0;
      if (type == 3) task.TaskType = kTaskStartMilestone;
      if (type == 4) task.TaskType = kTaskFinishMilestone;
      if (type == 2) task.TaskType = kTaskHammock;
      if (type == kWbsSummaryActivity) {
        task.Comment = DecodedChildText(std::string(read.wbsObjectId));
        task.TraceRole = kTraceTracedTask;
      }
      if (version_ == ImporterVersion::V4) ReadActivityCodeChildren(activity, task);
      task.ID = std::move(taskId);
      if (objectId == kAbsentInt) {
        // Never written back: the write-back passes over negative identities.
        LogProgress(kProgressLeaveBar, Format(LoadResString(kStrVantryNoObjectId), task.ID), {}, true);
        task.ExternalUnique = -1;
      } else {
        task.ExternalUnique = objectId;
      }
      task.Description = DecodedChildText(std::string(read.name));
      ReadActivityDurations(read, task);
      task.Calendar = FindCalendarIndex(read.calendarObjectId);
      resume = PlanTimeOf(read.resume, 0);
      dates = ReadActivityDates(read, task);
      if (version_ == ImporterVersion::V4) ReadActivityUdfChildren(activity, task);
      task.ProjectNumber = projectNumber;
      // Made here, where a task first needs them, so that the plan's fields
      // keep their order among those the activities' own values add.
      for (EveryTaskField* field : {&typeField, &projectField, &earlyStartField, &lateStartField, &earlyFinishField,
                                    &lateFinishField})
        field->Id(plan);
    };
    if (!plan.AppendFilledTask(plan.GetRecords().GetDefaultTask(), fill, true)) {
      ++refused;
      continue;
    }
    const int index = plan.GetTaskCount() - 1;
    everyTaskValues.push_back({index, type, dates});
    // A split ending before the data date would end before it starts.
    const int pause = plan.PlanInfo().TimeNow - 1;
    if (resume != 0 && resume > pause) plan.InsertTaskSplit(index, pause, resume);
    placements.push_back({index,
                          {DecodedChildText(std::string(read.wbsObjectId)),
                           DecodedChildText(std::string(read.projectObjectId))}});
    if (resourceCosts_ == 1 || resourceCosts_ == 2) activityDurationTypes_[plan.GetTask(index)->ID] = read.durationType;
    ImportActivityCostStep(activity, read, index);
  }
  if (!everyTaskValues.empty()) {
    // All at once once the step's tasks are in, as the XER import sets
    // them: one by one, each value would move the task's later values.
    const int typeId = typeField.Id(plan), projectFieldId = projectField.Id(plan),
              earlyStartId = earlyStartField.Id(plan), lateStartId = lateStartField.Id(plan),
              earlyFinishId = earlyFinishField.Id(plan), lateFinishId = lateFinishField.Id(plan);
    TaskUserFieldBatch batch(plan);
    batch.Reserve(6 * everyTaskValues.size(), everyTaskValues.size() * (projectId.size() + 40));
    // A checked code's stored form depends on its text and the field's
    // codes alone: the project's is found once, not for every task.
    const CTaskField& projectFieldDefinition = plan.GetTaskFields().GetField(projectFieldId);
    std::string projectStored;
    const bool projectStoredOnce = projectFieldDefinition.Type == kFieldTypeCode;
    if (projectStoredOnce)
      plan.StoredTaskUserFieldValue(*plan.GetTask(everyTaskValues.front().task), projectFieldDefinition, projectId,
                                    true, 0, false, nullptr, projectStored);
    const TaskTypeNames typeNames;
    for (const EveryTaskValues& values : everyTaskValues) {
      batch.SetText(values.task, typeId, typeNames.Of(values.type), true);
      if (projectStoredOnce)
        batch.SetText(values.task, projectFieldId, projectStored, false);
      else
        batch.SetText(values.task, projectFieldId, projectId, true);
      batch.SetInt(values.task, earlyStartId, values.dates.earlyStart);
      batch.SetInt(values.task, lateStartId, values.dates.lateStart);
      batch.SetInt(values.task, earlyFinishId, values.dates.earlyFinish);
      batch.SetInt(values.task, lateFinishId, values.dates.lateFinish);
    }
  }
  if (refused > 0)
    LogProgress(kProgressLeaveBar, Format(LoadResString(kStrVantryActivitiesRefused), refused), {}, true);
  if (importWbs_) PlaceActivitiesUnderWbs(placements);
  return 1;
}

void CVantryJImport::PlaceActivitiesUnderWbs(
    const std::vector<std::pair<int, std::pair<std::string, std::string>>>& placements) {
  CBrenmoDoc& plan = *newPlan_;
  SummaryHierarchy& tree = plan.GetSummaryHierarchy();
  {
    LinkBatch batch(plan.GetRecords(), plan.GetNetwork());
    // Four halves for each task placed, most under summaries the batch has
    // not touched yet.
    batch.Reserve(4 * placements.size(), 2 * placements.size());
    // Activities of one WBS element come together: its summary is looked up
    // once for the run (attaching changes no task's comment or index).
    const std::pair<std::string, std::string>* lastKeys = nullptr;
    int lastParent = -1;
    for (const auto& [task, keys] : placements) {
      int found = -1;
      if (lastKeys != nullptr && *lastKeys == keys) {
        found = lastParent;
      } else {
        const std::string& wbs = keys.first.empty() ? keys.second : keys.first;
        const std::string* used = &wbs;
        if (!FindTaskByComment(0, wbs, found)) {
          used = &keys.second;
          if (!FindTaskByComment(0, keys.second, found)) found = -1;
        }
        if (found >= 0 && used->empty()) found = -1;
        lastKeys = &keys;
        lastParent = found;
      }
      if (found < 0 || found == task) continue;
      tree.AttachChildTask(batch, found, task);
    }
    batch.Commit();
  }
  for (int i = 0; i < plan.GetTaskCount(); ++i) {
    const int parent = plan.GetParentTaskIndex(i);
    if (parent >= 0) plan.GetTask(i)->WBS = plan.GetTask(parent)->ID;
  }
}

}  // namespace quel::enterprise
