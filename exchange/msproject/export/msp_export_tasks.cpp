// The plan's tasks as Microsoft Project tasks in ID order under their
// summaries: name, plan ID in Text25, milestone, calendar, outline level,
// assignments, dates by progress, baseline, the check values, constraint,
// user fields in free custom fields, and the duration risk in Duration1-3.
#include <cmath>
#include <string>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/plan_filter_access.h"
#include "exchange/msproject/export/msp_export.h"
#include "exchange/msproject/export/msp_export_fields.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "risk/risk.h"

namespace quel {
namespace {

// ExportTasks puts the plan's tasks in outline order and ExportTask writes them one at a time,
// each as a new task filled in by property writes. It relies on the calendar names and resource
// IDs stored by the earlier writers, and itself leaves the unique IDs and the link count that
// ExportLinks uses. User fields claim a free custom field the first time a task has a value for
// them, and keep it for the rest of the run. The order of the writes matters, since Microsoft
// Project may react to one by changing other values.
constexpr int kTasksItemText = 9357;
constexpr DispId kTaskUid = 0;
constexpr DispId kTaskEstimated = 188744076;
constexpr DispId kTaskEffortDriven = 188743812;
constexpr DispId kTaskMilestone = 188743704;
constexpr DispId kTaskCalendar = 188744082;
constexpr DispId kTaskOutlineLevel = 188743765;
constexpr DispId kTaskActualStart = 188743721;
constexpr DispId kTaskStart = 188743715;
constexpr DispId kTaskFinish = 188743716;
constexpr DispId kTaskScheduledDuration = 188743708;
constexpr DispId kTaskRemainingDuration = 188743711;
constexpr DispId kTaskPercentComplete = 188743712;
constexpr DispId kTaskBaselineStart = 188743723;
constexpr DispId kTaskBaselineFinish = 188743724;
constexpr DispId kTaskType = 188743808;
constexpr DispId kTaskConstraintType = 188743697;
constexpr DispId kTaskConstraintDate = 188743698;
constexpr DispId kAssignmentUnits = 255852547;
constexpr int kEarlyStartFieldId = 16;
constexpr int kFurtherDurationField = 10205;
constexpr int kFixedUnitsType = 1;
constexpr int kTextValueKind = 2;
constexpr int kOutlineCodeValueKind = 5;

// `dated` tells whether the constraint needs a date, and `finishSense` whether that date is
// converted as a finish rather than a start.
struct MspConstraint {
  int type;
  bool dated;
  bool finishSense;
};

// Microsoft Project's constraint for a plan constraint; type -1: its
// default is kept ("start on" and "finish on" have no counterpart).
MspConstraint MspConstraintOf(int constraint) {
  switch (constraint) {
    case kConstraintNone: return {0, false, false};
    case kConstraintStartOnOrBefore: return {5, true, false};
    case kConstraintStartOnOrAfter: return {4, true, false};
    case kConstraintMustStartOn: return {2, true, false};
    case kConstraintFinishOnOrBefore: return {7, true, true};
    case kConstraintFinishOnOrAfter: return {6, true, true};
    case kConstraintMustFinishOn: return {3, true, true};
    case kConstraintAsLateAsPossible: return {1, false, false};
    default: return {-1, false, false};
  }
}

}  // namespace

int CMSPExport::ExportTasks() {
  // ExportTask adds to this count, so it restarts with each run over the tasks.
  m_nLinkCount = 0;
  StepOverall(kTasksItemText, kStrExportingTasks);
  const PlanFilterAccess access(*m_pDoc);
  CTaskList list(access.Get(), &m_pDoc->GetTaskFields(), m_pDoc->GetRecords());
  CSortSpec& sort = list.GetSortSpec();
  sort.ClearKeys();
  sort.AddKey();
  // Tasks must follow their summary directly, because Microsoft Project derives the parent from
  // the row order and the outline level.
  sort.SetKeepSummaryStructure(true);
  list.ApplyFilter(false);
  list.Sort();
  m_mapTaskUids.reserve(static_cast<std::size_t>(list.GetCount()));
  int written = 0;
  for (int row = 0; row < list.GetCount(); ++row) written += ExportTask(*m_pDoc->GetTask(list.GetTaskAt(row)));
  return written > 0 ? 1 : 0;
}

int CMSPExport::ExportTask(const CTask& task) {
  StepItem(kTasksItemText, task.Description);
  Ref<Dispatch> made;
  if (!m_msp.CreateTask(task.Description, made) || !made) return 0;
  Dispatch& mspTask = *made;
  // ExportLinks finds both ends of a link by this unique ID; a task that was refused has no entry
  // and loses its links.
  m_mapTaskUids[task.ID] = static_cast<std::int32_t>(MspVariantLong(MspGet(mspTask, kTaskUid), 0));
  m_msp.SetTaskValue(&mspTask, kMspTaskIdField, task.ID, kTextValueKind);
  MspPut(mspTask, kTaskEstimated, Variant::Bool(false));
  // Microsoft Project changes the duration of an effort-driven task as resources are added, so
  // this is switched off before the assignments are written.
  MspPut(mspTask, kTaskEffortDriven, Variant::Bool(false));
  const bool startMilestone = task.TaskType == kTaskStartMilestone;
  const bool finishMilestone = task.TaskType == kTaskFinishMilestone;
  if (startMilestone || finishMilestone) MspPut(mspTask, kTaskMilestone, Variant::Bool(true));
  if (const auto calendar = m_mapCalendarNames.find(task.Calendar); calendar != m_mapCalendarNames.end())
    MspPut(mspTask, kTaskCalendar, Variant::Text(calendar->second));
  // The plan counts summary levels from 0 and Microsoft Project outline levels from 1, so a
  // top-level task gets 1.
  MspPut(mspTask, kTaskOutlineLevel, Variant::I2(static_cast<std::int16_t>(task.SummaryLevel + 1)));
  // Assignments go in ahead of the dates and durations, so that the plan's own values are written
  // after them.
  ExportAssignments(mspTask, task);

  const auto date = [this](int planTime, bool finish) { return m_msp.MakeDateVariant(planTime, finish); };
  // An actual date of 0 means not set. This gives three cases: started but unfinished here, not
  // started next, and finished last.
  if (task.ActualFinish == 0 && task.ActualStart != 0) {
    MspPut(mspTask, kTaskActualStart, date(task.ActualStart, false));
    MspPut(mspTask, kTaskFinish, date(task.Finish, true));
    // Microsoft Project would work the remaining duration out from the
    // dates; the stand-in does not schedule, so it is written as well.
    MspPut(mspTask, kTaskRemainingDuration, Variant::I4(m_msp.SubUnitsToMinutes(task.RemainingDuration)));
    const double further = m_pDoc->GetTaskNumericField(kFurtherDurationField, task);
    // When this field holds a value, it is written as the scheduled duration after the remaining
    // one, cut to whole periods before the conversion to minutes.
    if (further > 0)
      MspPut(mspTask, kTaskScheduledDuration,
             Variant::I4(m_msp.SubUnitsToMinutes(static_cast<int>(further))));
  } else if (task.ActualFinish == 0) {
    // No finish is written for a task that has not started; start and remaining duration describe
    // it.
    MspPut(mspTask, kTaskStart, date(task.Start, false));
    MspPut(mspTask, kTaskRemainingDuration, Variant::I4(m_msp.SubUnitsToMinutes(task.RemainingDuration)));
  } else {
    // A finished milestone sits at its one actual date.
    const int start = finishMilestone ? task.ActualFinish : task.ActualStart;
    // A start milestone uses its actual start on both sides and a finish milestone its actual
    // finish. With an actual finish of 40, a finish milestone gets start and finish both from
    // period 40.
    const int finish = startMilestone ? task.ActualStart : task.ActualFinish;
    MspPut(mspTask, kTaskStart, date(start, false));
    MspPut(mspTask, kTaskFinish, date(finish, true));
    MspPut(mspTask, kTaskPercentComplete, Variant::I4(100));
  }
  // A target of 0 means that the plan has no baseline date, and the baseline field is left
  // untouched.
  if (task.TargetStart > 0) MspPut(mspTask, kTaskBaselineStart, date(task.GetTargetStart(), false));
  if (task.TargetFinish > 0) MspPut(mspTask, kTaskBaselineFinish, date(task.GetTargetFinish(), true));

  // A task without a calculated early start takes the date shown by the plan's early start field;
  // a missing early finish is simply not written.
  const int earlyStart = task.EarlyStart > 0 ? task.EarlyStart : m_pDoc->GetTaskDateField(kEarlyStartFieldId, task);
  MspPut(mspTask, kMspEarlyStartField, date(earlyStart, false));
  MspPut(mspTask, kMspRemainingCostField,
         Variant::R8(m_pDoc->GetTaskCost('r', m_pDoc->GetTaskIndexById(task.ID))));
  if (task.EarlyFinish > 0) MspPut(mspTask, kMspEarlyFinishField, date(task.EarlyFinish, true));
  MspPut(mspTask, kTaskType, Variant::I4(kFixedUnitsType));

  const MspConstraint constraint = MspConstraintOf(task.ConstraintType);
  // Microsoft Project can set a constraint by itself when a start date is written, so the plan's
  // constraint has to follow the dates. For the same reason "no constraint" is written as type 0
  // and not skipped.
  if (constraint.type >= 0) {
    MspPut(mspTask, kTaskConstraintType, Variant::I4(constraint.type));
    if (constraint.dated) MspPut(mspTask, kTaskConstraintDate, date(task.ConstraintDate, constraint.finishSense));
  }
  ExportUserFields(mspTask, task);

  // A negative index means no duration risk. Values that the risk does not supply stay 0, and the
  // three are written as minimum, most likely and maximum, in that order.
  if (const CRisk* risk = task.DurationRisk >= 0 ? m_pDoc->GetRisk(task.DurationRisk) : nullptr) {
    double values[3] = {0, 0, 0};
    risk->GetMinimum(values[0]);
    risk->GetMostLikely(values[1]);
    risk->GetMaximum(values[2]);
    for (std::size_t i = 0; i < kMspDurationRiskFields.size(); ++i)
      m_msp.SetPjFieldDur(mspTask, task.ID, kMspDurationRiskFields[i], static_cast<int>(values[i]));
  }
  // A task's successor links are stored right after its predecessor links. With FirstLink 10, two
  // predecessors and three successors, links 12 to 14 are read. Counting only this side counts a
  // link once, at its predecessor.
  for (int l = task.FirstLink + task.PredecessorCount; l < task.FirstLink + task.PredecessorCount + task.SuccessorCount;
       ++l)
    if (const CLink* link = m_pDoc->GetLink(l); link != nullptr && link->Kind < 4) ++m_nLinkCount;
  return 1;
}

int CMSPExport::ExportAssignments(Dispatch& mspTask, const CTask& task) {
  int added = 0;
  for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a) {
    const CAssignment* assignment = m_pDoc->GetAssignment(a);
    // Skips assignments without a positive amount, and those with nothing remaining on a finished
    // task. On an unfinished task the latter are still added, with 0 units.
    if (assignment == nullptr || !(assignment->Amount > 0) || (assignment->Remaining == 0 && task.ActualFinish != 0))
      continue;
    const CResource* resource = m_pDoc->GetResource(assignment->Resource);
    if (resource == nullptr) continue;
    const auto id = m_mapResourceIds.find(resource->ID);
    // Resources that are not assignable, or that Microsoft Project refused, have no entry here.
    if (id == m_mapResourceIds.end()) continue;
    const bool resourceNormal = resource->DefaultLoading == kLoadingNormal;
    const bool assignmentNormal = assignment->Loading == kLoadingNormal;
    // The amount fits as it stands when resource and assignment are both Normal or both not. In
    // the mixed cases a total must become a rate, or the other way round: for a Normal resource,
    // 40 remaining over 10 remaining periods gives 4 units, while a material resource gets the
    // whole remaining quantity. A remaining duration of 0 would divide by zero, so the quantity is
    // then used directly.
    double units = assignment->Amount;
    if (assignment->Remaining == 0) units = 0;
    else if (resourceNormal && !assignmentNormal)
      units = task.RemainingDuration > 0 ? assignment->Remaining / task.RemainingDuration : assignment->Remaining;
    else if (!resourceNormal && assignmentNormal)
      units = assignment->Remaining;
    // Each assignment added by itself: names with "," or "[" need no
    // quoting and the units are a number, not a text.
    Ref<Dispatch> made;
    if (!m_msp.CreateTaskAssignment(mspTask, made, id->second) || !made) continue;
    MspPut(*made, kAssignmentUnits, Variant::R8(units));
    ++added;
  }
  return added > 0 ? 1 : 0;
}

// Gives the custom field that stands for a plan field, or -1 when the type has no counterpart or
// its pool is used up. The choice is stored by plan field, so every later task writes to the same
// custom field.
int CMSPExport::TakeUserFieldTarget(int fieldId, int type) {
  if (const auto found = m_mapUserFieldTargets.find(fieldId); found != m_mapUserFieldTargets.end())
    return found->second;
  std::vector<std::int32_t>* pool = nullptr;
  switch (type) {
    case kFieldTypeText: pool = &m_freeTextFields; break;
    case kFieldTypeStartDate: pool = &m_freeStartFields; break;
    case kFieldTypeFinishDate: pool = &m_freeFinishFields; break;
    case kFieldTypeDuration: pool = &m_freeDurationFields; break;
    // Integer and number fields draw on the same pool, so they use up each other's supply.
    case kFieldTypeInteger:
    case kFieldTypeNumber: pool = &m_freeNumberFields; break;
    case kFieldTypeCost: pool = &m_freeCostFields; break;
    case kFieldTypeCode: pool = &m_freeOutlineCodeFields; break;
    default: return -1;
  }
  if (pool->empty()) return -1;
  // Only looked at here; it leaves the pool further down, once nothing can fail any more.
  const std::int32_t target = pool->back();
  if (type == kFieldTypeCode) {
    // A code field takes its value list first; when that fails the field
    // stays free for the next task.
    const CTaskField& field = m_pDoc->GetTaskFields().GetField(fieldId);
    for (int c = 0; c < field.GetCodeValueCount(); ++c)
      if (!m_msp.SetOutlineCodeValAndDescr(target, field.GetCodeValue(c), field.GetCodeDescription(c))) return -1;
  }
  pool->pop_back();
  m_mapUserFieldTargets[fieldId] = target;
  return target;
}

void CMSPExport::ExportUserFields(Dispatch& mspTask, const CTask& task) {
  const CTaskFields& fields = m_pDoc->GetTaskFields();
  // Field IDs from kBuiltInFieldCount upwards are the plan's user fields.
  for (int id = kBuiltInFieldCount; id < fields.GetCount(); ++id) {
    const std::string text = m_pDoc->GetTaskFieldText(id, task);
    // The check comes before a target is taken, so a field that is empty in all tasks uses up no
    // custom field.
    if (text.empty()) continue;
    const CTaskField& field = fields.GetField(id);
    const int target = TakeUserFieldTarget(id, field.Type);
    // Without a target the value is left out, and the task's other fields still go over.
    if (target < 0) continue;
    // Text and code fields send the displayed text; the other types are read again as dates or
    // numbers, so no formatted text has to be parsed.
    switch (field.Type) {
      case kFieldTypeText: m_msp.SetTaskValue(&mspTask, target, text, kTextValueKind); break;
      case kFieldTypeStartDate:
        m_msp.SetPjFieldStartDate(mspTask, task.ID, target, m_pDoc->GetTaskDateField(id, task));
        break;
      case kFieldTypeFinishDate:
        m_msp.SetPjFieldFinishDate(mspTask, task.ID, target, m_pDoc->GetTaskDateField(id, task));
        break;
      case kFieldTypeDuration:
        m_msp.SetPjFieldDur(mspTask, task.ID, target, static_cast<int>(m_pDoc->GetTaskNumericField(id, task)));
        break;
      case kFieldTypeInteger:
      case kFieldTypeNumber:
        m_msp.SetPjFieldNum(mspTask, task.ID, target, m_pDoc->GetTaskNumericField(id, task));
        break;
      case kFieldTypeCost: m_msp.SetPjFieldCost(mspTask, task.ID, target, m_pDoc->GetTaskNumericField(id, task)); break;
      case kFieldTypeCode: m_msp.SetTaskValue(&mspTask, target, text, kOutlineCodeValueKind); break;
      default: break;
    }
    // The current name is compared first, ignoring case, so the rename is not repeated for each
    // task that has a value in this field.
    if (!EqualsNoCase(m_msp.GetFieldName(target), field.LongName)) m_msp.CustomFieldRename(field.LongName, target);
  }
}

}  // namespace quel
