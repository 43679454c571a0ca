/*
 * Builds a task stream for the target plan in memory, giving the same result as writing the tasks
 * out and reading them back. CopyTaskStream checks the set and guarantees an empty stream on
 * failure, while BuildCopiedStream does the work task by task through a TaskStreamSelection. Each
 * record starts from the target's default task and takes over the stored fields, after which its
 * block positions and counts are adapted. Risks take a separate route: they are all stored during
 * the task loop, loaded together afterwards, and handed out in the same order.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_stream.h"
#include "document/editing/tasks/task_stream_parts.h"
#include "document/files/native/plan_task_record_file.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "platform/archive.h"
#include "platform/value_archive.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_record_file.h"

namespace quel {

namespace {

// A field reference as the record form gives it back: by name under the
// field's current name, by number without name or GUID.
void TakeFieldName(const CFieldName& from, const CTaskFields& fields, CFieldName& to) {
  // Only a reference by number within -999 to 9999 takes this short way. One outside that range
  // goes through its text form below, even when ByName is false.
  if (!from.ByName && from.FieldId >= -999 && from.FieldId <= 9999) {
    to.Name.clear();
    to.Guid.clear();
    to.FieldId = from.FieldId;
    to.ByName = false;
    return;
  }
  CFieldName current = from;
  to.FromText(current.ToText(fields));
}

// The fields the task record holds, in its order; the others keep the
// receiving plan's defaults, as a record read into its default task does.
void TakeStoredTaskFields(const CTask& from, const CTaskFields& fields, CTask& to) {
  // Fields that are not assigned here keep the value already in the receiving record, so that
  // record has to be set to the target's defaults beforehand. A field added to the stored task
  // record needs a line here too, or a direct copy would lose it.
  to.ID = from.ID;
  to.Description = from.Description;
  to.WBS = from.WBS;
  to.OBS = from.OBS;
  to.Comment = from.Comment;
  to.RemainingDuration = from.RemainingDuration;
  to.OriginalDuration = from.OriginalDuration;
  to.Priority = from.Priority;
  to.PercentCompleteDefinition = from.PercentCompleteDefinition;
  to.PercentComplete = from.PercentComplete;
  to.TaskType = from.TaskType;
  to.Calendar = from.Calendar;
  to.ProjectNumber = from.ProjectNumber;
  to.ExternalUnique = from.ExternalUnique;
  to.CrossProjectLinks = from.CrossProjectLinks;
  to.ActualStart = from.ActualStart;
  to.ActualFinish = from.ActualFinish;
  to.TargetStart = from.TargetStart;
  to.TargetFinish = from.TargetFinish;
  to.NudgeDate = from.NudgeDate;
  to.ConstraintType = from.ConstraintType;
  to.ConstraintDate = from.ConstraintDate;
  to.Reserved11 = from.Reserved11;
  to.InterimActStart = from.InterimActStart;
  to.InterimActFinish = from.InterimActFinish;
  to.InterimRemainingDuration = from.InterimRemainingDuration;

  // The counts and block positions are still those of the source plan. ClearBlocks corrects them
  // afterwards, and it needs the assignment counts copied here to compare them with the
  // assignments actually taken.
  to.PredecessorCount = from.PredecessorCount;
  to.SuccessorCount = from.SuccessorCount;
  to.AlwaysCritical = from.AlwaysCritical;
  to.Reserved7 = from.Reserved7;
  to.Reserved1 = from.Reserved1;
  to.SummaryAssignmentCount = from.SummaryAssignmentCount;
  to.Reserved17 = from.Reserved17;
  to.Reserved12To15 = from.Reserved12To15;
  to.FirstLink = from.FirstLink;
  to.FirstAssignment = from.FirstAssignment;
  to.AssignmentCount = from.AssignmentCount;
  to.Notes1 = from.Notes1;
  to.Notes2 = from.Notes2;
  to.Notes3 = from.Notes3;
  to.CriticalityIndex = from.CriticalityIndex;
  to.DurationRisk = from.DurationRisk;
  to.MeanStart = from.MeanStart;
  to.MeanFinish = from.MeanFinish;
  to.MeanDuration = from.MeanDuration;
  to.DurationStdDeviation = from.DurationStdDeviation;
  to.DurationSensitivity = from.DurationSensitivity;
  to.MeanCost = from.MeanCost;
  to.CostStdDeviation = from.CostStdDeviation;
  to.CostSensitivity = from.CostSensitivity;
  to.LinksRisk = from.LinksRisk;
  to.BranchRisk = from.BranchRisk;
  to.DurationCruciality = from.DurationCruciality;
  to.PercentageTaskExisted = from.PercentageTaskExisted;
  to.IgnoreTask = from.IgnoreTask;
  to.ExistenceRisk = from.ExistenceRisk;
  to.ScheduleSensitivityIndex = from.ScheduleSensitivityIndex;
  to.ElapsedDurationStdDeviation = from.ElapsedDurationStdDeviation;
  to.ElapsedMeanDuration = from.ElapsedMeanDuration;
  to.FirstSplit = from.FirstSplit;
  to.SplitCount = from.SplitCount;
  to.SplitMode = from.SplitMode;
  to.MaxSplitAllowed = from.MaxSplitAllowed;
  to.MinDurationPerWorkPeriod = from.MinDurationPerWorkPeriod;
  to.MaxDurationPerNonWorkPeriod = from.MaxDurationPerNonWorkPeriod;
  to.FontStyle = from.FontStyle;
  to.RowStyle = from.RowStyle;
  to.RowStyleValue = from.RowStyleValue;
  to.IndividualStyleValue = from.IndividualStyleValue;
  // Field references are converted one by one rather than assigned, because a name has to be
  // resolved against the source plan's fields.
  for (std::size_t i = 0; i < from.BarTexts.size(); ++i) TakeFieldName(from.BarTexts[i], fields, to.BarTexts[i]);
  for (std::size_t i = 0; i < from.ExtraBarTexts.size(); ++i)
    TakeFieldName(from.ExtraBarTexts[i], fields, to.ExtraBarTexts[i]);
  to.Bookmark = from.Bookmark;
  to.ReservedText4 = from.ReservedText4;

  to.ShapeStyles = from.ShapeStyles;
  to.UserFieldValues = from.UserFieldValues;

  to.GroupCode = from.GroupCode;
  to.CanStretch = from.CanStretch;
  to.IndividualStyleValue2 = from.IndividualStyleValue2;
  to.JustInTimeStart = from.JustInTimeStart;
  to.JustInTimeFinish = from.JustInTimeFinish;
  to.IndividualStyleValue3 = from.IndividualStyleValue3;
  // Runs last, when all the stored fields are in place, just as after reading a record.
  AdjustTaskAfterReading(to);
}

// The risks of the stream pass through their record form, which re-bases
// them on the receiving plan: all are stored in one go, then read back in
// the same order into risks made for that plan.
class StreamRiskTransfer {
 public:
  // The archive is declared before the value archive attached to it, so it is constructed first
  // and destroyed last. The source list is held by reference and has to outlive this object.
  explicit StreamRiskTransfer(const PlanRiskList& sourceList) : sourceList_(sourceList), storing_(CArchive::ForStoring()) {
    storingValues_.Attach(storing_);
  }

  // Takes the risk by value, so storing works on a copy and the plan's own risk is left alone.
  void Store(CRisk risk) { StoreRiskRecord(storingValues_, risk, true, &sourceList_); }

  // The stored risks, in order, made for `target`; empty when one does not
  // read back.
  std::vector<std::unique_ptr<CRisk>> Load(const PlanRiskList& targetList, std::size_t count) {
    // Call this once, after the last Store, with the number of risks stored: it takes the buffer
    // out of the storing archive. An empty result for a count above 0 means failure, which the
    // caller detects by comparing sizes.
    std::vector<std::unique_ptr<CRisk>> risks;
    if (count == 0) return risks;
    // The loading archive is made as a view of these bytes, so the string has to stay alive until
    // the loop has finished.
    const std::string bytes = storing_.TakeBuffer();
    CArchive loading = CArchive::ForLoadingView(bytes);
    CValueArchive values;
    values.Attach(loading);
    risks.reserve(count);
    try {
      for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<CRisk> risk = targetList.MakeRisk(0, 0);
        if (!LoadRiskRecord(values, *risk, true)) return {};
        risks.push_back(std::move(risk));
      }
    } catch (const CArchiveException&) {
      // Risks read before the exception are dropped as well: a partial list could no longer be
      // matched to its slots.
      return {};
    }
    return risks;
  }

 private:
  const PlanRiskList& sourceList_;
  CArchive storing_;
  CValueArchive storingValues_;
};

bool BuildCopiedStream(CBrenmoDoc& target, CBrenmoDoc& source, std::span<const int> set, TaskStream& stream) {
  // Risk entries travel with the IDs of their tasks.
  source.GetRiskList().CacheEntryTexts();
  // The false selects a copy rather than a cut, so risks on links and branches stay behind and
  // linkTexts remains empty.
  const TaskStreamSelection selection(source, set, false);
  stream.calendars = source.GetCalendarNames();
  const PlanDateSettings& dates = source.GetDates().Settings();
  stream.originYear = dates.timeAxisStartYear;
  stream.originMonth = dates.timeAxisStartMonth;
  stream.subUnitsPerDay = source.GetSubUnitsPerDay();
  stream.minutesPerSubUnit = source.GetDates().GetMinutesPerSubUnit();
  stream.branchEntries = selection.BranchEntries();

  const int n = static_cast<int>(set.size());
  const CTask& defaults = target.GetRecords().GetDefaultTask();
  const CTaskFields& fields = source.GetTaskFields();
  StreamRiskTransfer transfer(source.GetRiskList());
  std::size_t risks = 0;
  // Shared by all tasks of the set, so that a child claimed by one parent is refused when a later
  // task claims it again.
  std::vector<char> hasParent(set.size(), 0);
  stream.tasks.reserve(set.size());
  StreamTaskParts parts;
  for (int k = 0; k < n; ++k) {
    selection.TakeTask(static_cast<std::size_t>(k), parts);
    // Checked before anything of this task is added. The tasks have to be visited in ascending
    // position, since the check relies on the marks left by earlier ones.
    if (!AcceptStreamedLinks(parts.links, k, n, hasParent)) return false;
    StreamedTask& block = stream.tasks.emplace_back();
    // The order matters: defaults first, then the stored fields over them, then ClearBlocks, which
    // reads both the copied counts and the number of links. The links may therefore be moved out
    // of parts only after that.
    block.record = defaults;
    TakeStoredTaskFields(*parts.task, fields, block.record);
    selection.ClearBlocks(parts, block.record);
    // A link's record form holds every member.
    block.links = std::move(parts.links);
    block.assignments.reserve(parts.assignments.size());
    for (std::size_t i = 0; i < parts.assignments.size(); ++i) {
      StreamedAssignment& assignment = block.assignments.emplace_back();
      // Passing through the record form leaves the assignment with exactly what a stream read from
      // bytes would hold.
      assignment.record = ReadAssignmentRecord(WriteAssignmentRecord(*parts.assignments[i]));
      assignment.resourceId = selection.ResourceIdOf(*parts.assignments[i]);
      // Own assignments come first and get group 0, summary assignments follow with group 1. With
      // an AssignmentCount of 2 and three assignments the groups are 0, 0 and 1.
      assignment.group = static_cast<int>(i) < block.record.AssignmentCount ? 0 : 1;
    }
    // Per task, the slot risks are stored before the assignment risks. The loop that hands out the
    // loaded risks depends on this order.
    for (const std::vector<int>* indexes : {&parts.taskRisks, &parts.assignmentRisks})
      for (const int index : *indexes) transfer.Store(selection.StreamedRisk(index));
    risks += parts.taskRisks.size() + parts.assignmentRisks.size();
    block.splits = std::move(parts.splits);
  }
  stream.linkMode = kInternalLinksOnlyMode;
  stream.title = source.GetTitle();

  std::vector<std::unique_ptr<CRisk>> loaded = transfer.Load(target.GetRiskList(), risks);
  // Without this check the loop below would index past the end of the loaded risks after a failed
  // load.
  if (loaded.size() != risks) return false;
  std::size_t next = 0;
  for (StreamedTask& block : stream.tasks) {
    const CTask& record = block.record;
    // The slot order has to match the one in TakeTask. LinksRisk and BranchRisk were set to -1 by
    // ClearBlocks, so they claim no risk here, just as none was stored for them. A task with a
    // duration risk and one assignment risk takes two entries from the list.
    for (const std::int32_t slot : {record.DurationRisk, record.LinksRisk, record.BranchRisk, record.ExistenceRisk})
      if (slot != -1) block.taskRisks.push_back(std::move(loaded[next++]));
    for (const StreamedAssignment& assignment : block.assignments)
      if (assignment.record.Risk != -1) block.assignmentRisks.push_back(std::move(loaded[next++]));
  }
  // Every loaded risk has to have found its slot; one left over means that records and stored
  // risks disagree.
  return next == risks;
}

}  // namespace

bool CopyTaskStream(CBrenmoDoc& target, CBrenmoDoc& source, std::span<const int> set, TaskStream& stream) {
  stream = TaskStream();
  // TakeTask and BranchEntries dereference the tasks of the set without a null check, so each
  // index is verified before building starts.
  for (const int task : set)
    if (source.GetRecords().TryGetTask(task) == nullptr) return false;
  if (BuildCopiedStream(target, source, set, stream)) return true;
  // A refusal can come after several tasks were already added, so the partial stream is discarded.
  stream = TaskStream();
  return false;
}

}  // namespace quel
