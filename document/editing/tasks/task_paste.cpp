#include "document/editing/tasks/task_paste.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/guid.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/delete_task_undo.h"
#include "document/editing/tasks/pasted_planning_units.h"
#include "document/editing/tasks/task_add_steps.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/tasks/task_stream.h"
#include "document/planning_units/user_field_conversion.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/links/link_batch.h"
#include "model/links/logic_loop_check.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/summaries/summary_children.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"

namespace quel {

namespace {

void ShowPasteMessage(CBrenmoDoc& document, std::string text) {
  PromptRequest request;
  request.text = std::move(text);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Warning;
  document.Context().Prompt().Ask(request);
}


// One stream of a paste: its tasks follow those of the streams before it.
struct PastedStream {
  TaskStream* stream = nullptr;
  int offset = 0;
  int originShift = 0;
  // From a plan of other planning units: its values are converted.
  std::optional<PastedPlanningUnits> units;
  // Its calendars' indexes in the plan (-1: not there).
  std::vector<int> calendars;
  // Its risks' keys to those of their pasted copies.
  std::unordered_map<std::string, std::string> keys;
};

class TaskPaste {
 public:
  TaskPaste(CBrenmoDoc& document, std::span<TaskStream> streams) : document_(document) {
    int offset = 0;
    for (TaskStream& stream : streams) {
      PastedStream& pasted = streams_.emplace_back();
      pasted.stream = &stream;
      pasted.offset = offset;
      offset += static_cast<int>(stream.tasks.size());
      for (std::size_t k = 0; k < stream.tasks.size(); ++k) owners_.push_back(streams_.size() - 1);
    }
  }

  int Run(IDocumentView* sender, const ITaskListRows* rows, int row, int taskLimit, PasteUndo undo) {
    const TimeAnalysisSuspension suspension(document_.Context());
    const int n = static_cast<int>(owners_.size());
    if (n == 0) return 0;
    if (document_.GetTaskCount() + n > taskLimit) {
      ShowPasteMessage(document_, Format(LoadResString(kStrPasteTaskLimit), taskLimit));
      return 0;
    }
    BuildCalendarMaps();
    BuildResourceMap();
    const PlanDateSettings& dates = document_.GetDates().Settings();
    for (PastedStream& pasted : streams_) {
      const TaskStream& stream = *pasted.stream;
      // Converting to this plan's units moves the dates to its axis too.
      if (PastedPlanningUnits units(document_, stream); units.Converts()) {
        pasted.units = units;
        continue;
      }
      if (stream.originYear == dates.timeAxisStartYear && stream.originMonth == dates.timeAxisStartMonth) continue;
      if (stream.originMonth < 1 || stream.originMonth > 12) {
        pasted.originShift = kShiftOffAxis;
      } else {
        // A stream that names no planning units counts this plan's.
        pasted.originShift = DaysFromMonthToMonth(dates.timeAxisStartYear, dates.timeAxisStartMonth, stream.originYear,
                                               stream.originMonth) *
                             document_.GetSubUnitsPerDay();
      }
    }

    if (document_.IsRiskRunning(true)) return 0;
    ChooseIds();
    first_ = document_.GetTaskCount();
    if (!InsertPlaceholders(sender, rows, row, n)) return 0;

    {
      // The pasted tasks' assignments go at the end of the table.
      PlanRecords& records = document_.GetRecords();
      const bool appending = records.BeginAssignmentAppends();
      for (int k = 0; k < n; ++k) ReadPastedTask(k);
      if (appending) records.EndAssignmentAppends();
    }
    LinkPastedTasks();
    // The records took their IDs in place: the ID index is built again once.
    document_.GetRecords().InvalidateTaskIdIndex();
    for (const PastedStream& pasted : streams_) {
      SetBranchEntries(pasted);
      RelinkPastedCorrelations(pasted);
    }
    // The stream names its plan only by title: a cut pasted into another
    // plan of the same title links to that plan's tasks of the same IDs.
    const TaskStream& only = *streams_.front().stream;
    const bool allLinks = streams_.size() == 1 && only.linkMode == kAllLinksMode &&
                          only.title == document_.GetTitle() && only.linkTexts.size() == only.tasks.size();
    if (allLinks) {
      for (int k = 0; k < n; ++k) {
        const int task = first_ + k;
        document_.SetTaskField(task, task_field::kSucceedingTasks, document_.GetTask(task),
                               only.linkTexts[static_cast<std::size_t>(k)].first, false);
        document_.SetTaskField(task, task_field::kPrecedingTasks, document_.GetTask(task),
                               only.linkTexts[static_cast<std::size_t>(k)].second, false);
      }
    }
    CalcTopLevelSummaryDates(document_);
    ResolveRiskTaskIds(document_);
    document_.UpdateRiskCache();
    document_.RelinkCopiedRisks();

    if (undo == PasteUndo::kNone) return n;
    auto record = std::make_unique<CUndoMultipleTaskPaste>(document_);
    for (int k = 0; k < n; ++k) record->AddTask(std::make_unique<CUndoTaskPaste>(document_, first_ + k));
    document_.AddUndo(std::move(record), sender);
    return n;
  }

 private:
  static constexpr int kShiftOffAxis = 1 << 30;

  void BuildCalendarMaps() {
    const std::vector<std::string> names = document_.GetCalendarNames();
    std::unordered_map<std::string, int> byName;
    for (std::size_t i = 0; i < names.size(); ++i) byName.emplace(names[i], static_cast<int>(i));
    for (PastedStream& pasted : streams_)
      for (const std::string& name : pasted.stream->calendars) {
        const auto found = byName.find(name);
        pasted.calendars.push_back(found == byName.end() ? -1 : found->second);
      }
  }

  StreamedTask& StreamTask(int k) {
    const PastedStream& pasted = streams_[owners_[static_cast<std::size_t>(k)]];
    return pasted.stream->tasks[static_cast<std::size_t>(k - pasted.offset)];
  }

  void BuildResourceMap() {
    const int count = document_.GetRecords().GetResourceCount();
    for (int r = 0; r < count; ++r) resources_.emplace(MakeUpper(document_.GetResource(r)->ID), r);
  }

  // The pasted tasks keep their IDs where the plan and the tasks pasted
  // before them leave them free; the others get new ones. Decided before
  // any record changes, so each check is a hashed look-up.
  void ChooseIds() {
    PlanRecords& records = document_.GetRecords();
    // The stream's own IDs matter only once a new ID must be made.
    std::unordered_set<std::string> streamed;
    const auto makeNewId = [&](std::unordered_set<std::string>& used) {
      if (streamed.empty())
        for (const PastedStream& pasted : streams_)
          for (const StreamedTask& task : pasted.stream->tasks) streamed.insert(task.record.ID);
      std::string id;
      do {
        id = document_.MakeNewTaskId();
      } while (streamed.count(id) != 0 || used.count(id) != 0);
      return id;
    };
    std::unordered_set<std::string> used;
    used.reserve(owners_.size());
    ids_.reserve(owners_.size());
    for (int k = 0; k < static_cast<int>(owners_.size()); ++k) {
      const std::string& streamedId = StreamTask(k).record.ID;
      int existing = -1;
      if (!streamedId.empty() && !records.LookupTaskIndex(streamedId, existing) && used.insert(streamedId).second) {
        ids_.push_back(streamedId);
        continue;
      }
      std::string id = makeNewId(used);
      used.insert(id);
      ids_.push_back(std::move(id));
    }
  }


  // New tasks at `row` and below, as many as the stream holds: each joins
  // the branch of the task at or above the row, as a new task there would.
  // They use no ID numbers. False when the table refuses one (those made
  // leave again).
  bool InsertPlaceholders(IDocumentView* sender, const ITaskListRows* rows, int row, int n) {
    PlanRecords& records = document_.GetRecords();
    const int reference = rows == nullptr ? -1 : FindReferenceTask(records, *rows, row);
    outerParent_ = reference < 0 ? -1 : GetParentTaskIndex(records, reference);
    outerLevel_ = reference < 0 ? 0 : document_.GetTask(reference)->SummaryLevel;
    CTask placeholder = MakeTaskFromDefault(document_);
    placeholder.ID.clear();
    placeholder.SummaryLevel = outerLevel_;
    // The lists take the new tasks together, so a paste costs what it adds.
    document_.UpdateViewTaskLists(sender, -1, -1, kTaskChangeInsertionsBegin);
    for (int k = 0; k < n; ++k) {
      if (!document_.AppendTask(placeholder, false)) {
        document_.UpdateViewTaskLists(sender, -1, -1, kTaskChangeInsertionsEnd);
        for (int made = k - 1; made >= 0; --made) document_.DeleteTask(sender, first_ + made, true, true, false);
        return false;
      }
      document_.UpdateViewTaskLists(sender, first_ + k, row + k, kTaskChangeInserted);
    }
    document_.UpdateViewTaskLists(sender, -1, -1, kTaskChangeInsertionsEnd);
    return true;
  }

  // The outline and the links among the pasted tasks, written into the link
  // table in one pass: a task with a parent in the stream goes under it, the
  // others under the summary of the row they were pasted at.
  void LinkPastedTasks() {
    const int n = static_cast<int>(owners_.size());
    std::vector<int> parents(static_cast<std::size_t>(n), -1);
    for (int k = 0; k < n; ++k) {
      const int offset = streams_[owners_[static_cast<std::size_t>(k)]].offset;
      for (const CLink& link : StreamTask(k).links)
        if (link.Kind == kLinkParentEntry) parents[static_cast<std::size_t>(offset + link.Task)] = k;
    }
    bool logicLinks = false;
    {
      LinkBatch batch(document_.GetRecords(), document_.GetNetwork());
      // A logic link makes two halves, a parent and child four.
      std::size_t halves = 0;
      for (int k = 0; k < n; ++k)
        for (const CLink& link : StreamTask(k).links) halves += link.Kind == kLinkParentEntry ? 4 : 2;
      if (outerParent_ >= 0) halves += 4 * static_cast<std::size_t>(n);
      batch.Reserve(halves, static_cast<std::size_t>(n));
      for (int k = 0; k < n; ++k) {
        const int p = first_ + k;
        const int parent = parents[static_cast<std::size_t>(k)];
        CTask& task = *document_.GetTask(p);
        // Parents come before their children in the stream.
        task.SummaryLevel = parent < 0 ? outerLevel_ : document_.GetTask(first_ + parent)->SummaryLevel + 1;
        if (parent < 0 && outerParent_ >= 0) batch.AddParentChildLinks(outerParent_, p);
        const int offset = streams_[owners_[static_cast<std::size_t>(k)]].offset;
        for (const CLink& link : StreamTask(k).links) {
          const int linked = first_ + offset + link.Task;
          if (link.Kind == kLinkParentEntry) {
            task.TaskType = kTaskSummary;
            batch.AddParentChildLinks(p, linked);
            continue;
          }
          LinkValues values;
          const std::optional<PastedPlanningUnits>& units = streams_[owners_[static_cast<std::size_t>(k)]].units;
          values.lag = units ? units->Duration(link.Lag) : link.Lag;
          values.kind = link.Kind;
          values.lagType = link.LagType;
          values.lagPercent = link.LagPercent;
          values.lagCalendar = link.LagCalendar;
          values.category = link.Category;
          values.ignore = link.Ignore;
          if (batch.AddLinkHalf(p, linked, values, true)) batch.AddLinkHalf(linked, p, values, false);
          logicLinks = true;
        }
      }
      batch.Commit();
    }
    // The copied links came from a plan without loops; a stream that holds
    // one loses a link of it.
    if (logicLinks)
      while (document_.GetNetwork().CheckLogicLoops(true) == kLogicLoopRemoved) {
      }
  }

  void MoveDates(CTask& record, int originShift) const {
    if (originShift == 0) return;
    const long long length = document_.GetTimeAxisLength();
    // The date on this plan's axis; 0 when it falls off it.
    const auto move = [originShift, length](int date) {
      const long long moved = originShift == kShiftOffAxis ? -1 : static_cast<long long>(date) + originShift;
      return moved <= 0 || moved >= length ? 0 : static_cast<std::int32_t>(moved);
    };
    // User dates are values of their own: each moves alone.
    ConvertUserFieldValues(
        record, [&move](int date, bool) { return date == 0 ? 0 : move(date); }, nullptr);
    std::int32_t* dates[] = {&record.ActualStart,    &record.ActualFinish,   &record.TargetStart,
                             &record.TargetFinish,   &record.ConstraintDate, &record.NudgeDate};
    for (std::int32_t* date : dates) {
      if (*date == 0) continue;
      *date = move(*date);
      if (*date == 0) {
        for (std::int32_t* cleared : dates) *cleared = 0;
        return;
      }
    }
  }

  void ReadPastedTask(int k) {
    PastedStream& pasted = streams_[owners_[static_cast<std::size_t>(k)]];
    StreamedTask& block = StreamTask(k);
    const std::vector<int>& calendars = pasted.calendars;
    const int p = first_ + k;
    // The stream's record is taken, as its risks are.
    CTask& record = block.record;
    record.AssignmentCount = 0;
    record.SummaryAssignmentCount = 0;
    if (record.TaskType == kTaskSummary) record.TaskType = kTaskNormal;
    record.ID = std::move(ids_[static_cast<std::size_t>(k)]);
    CTask& placeholder = *document_.GetTask(p);
    record.SummaryLevel = placeholder.SummaryLevel;
    record.PredecessorCount = placeholder.PredecessorCount;
    record.SuccessorCount = placeholder.SuccessorCount;
    record.FirstLink = placeholder.FirstLink;
    record.FirstAssignment = placeholder.FirstAssignment;
    record.FirstSplit = placeholder.FirstSplit;
    record.SplitCount = placeholder.SplitCount;
    if (record.Calendar != -1) {
      const std::size_t source = static_cast<std::size_t>(record.Calendar);
      const int mapped = record.Calendar >= 0 && source < calendars.size() ? calendars[source] : -1;
      if (mapped < 0 && !std::exchange(calendarMessageShown_, true)) {
        const std::vector<std::string> names = document_.GetCalendarNames();
        ShowPasteMessage(document_, LoadResString(kStrPastedUnknownCalendars) + (names.empty() ? "" : names[0]) + "'.");
      }
      record.Calendar = mapped < 0 ? 0 : mapped;
    }
    if (pasted.units) pasted.units->ConvertTask(record);
    MoveDates(record, pasted.originShift);
    if (record.IgnoreTask) {
      // Pasted tasks are never ignored: the kept values come back.
      record.RemainingDuration = record.SavedRemainingDuration;
      record.NudgeDate = record.SavedNudgeDate;
      record.IgnoreTask = false;
    }
    const std::int32_t slots[] = {record.DurationRisk, record.LinksRisk, record.BranchRisk, record.ExistenceRisk};
    record.DurationRisk = record.LinksRisk = record.BranchRisk = record.ExistenceRisk = -1;
    placeholder = std::move(record);

    // Task risks in slot order, each under a new key.
    std::size_t next = 0;
    std::int32_t CTask::*const members[] = {&CTask::DurationRisk, &CTask::LinksRisk, &CTask::BranchRisk,
                                            &CTask::ExistenceRisk};
    for (std::size_t slot = 0; slot < 4; ++slot) {
      if (slots[slot] == -1 || next >= block.taskRisks.size()) continue;
      std::unique_ptr<CRisk> risk = std::move(block.taskRisks[next++]);
      if (pasted.units) pasted.units->ConvertDurationRisk(*risk);
      if (members[slot] == &CTask::ExistenceRisk && !risk->m_lstTaskExist.empty()) {
        risk->m_lstTaskExist.front().m_nTask = p;
        risk->m_lstTaskExist.front().m_strClip = document_.GetTask(p)->ID;
      }
      const int index = AppendRisk(pasted, std::move(risk), p, members[slot] == &CTask::DurationRisk);
      document_.GetTask(p)->*members[slot] = index;
    }

    // Assignments by resource ID; a dropped one drops its risk. The task's
    // block starts at the end of the table.
    document_.GetTask(p)->FirstAssignment = document_.GetRecords().GetAssignmentCount();
    next = 0;
    for (StreamedAssignment& assignment : block.assignments) {
      std::unique_ptr<CRisk> risk;
      if (assignment.record.Risk != -1 && next < block.assignmentRisks.size())
        risk = std::move(block.assignmentRisks[next++]);
      const auto found = resources_.find(MakeUpper(assignment.resourceId));
      if (found == resources_.end()) {
        if (!std::exchange(resourceMessageShown_, true))
          ShowPasteMessage(document_, LoadResString(kStrPastedUnknownResources));
        continue;
      }
      CAssignment inserted = assignment.record;
      inserted.Resource = found->second;
      if (pasted.units && inserted.Loading == kLoadingNormal) inserted.Amount *= pasted.units->RateFactor();
      inserted.Risk = risk != nullptr ? AppendRisk(pasted, std::move(risk), p, true) : -1;
      if (!document_.InsertAssignment(p, inserted, assignment.group) && inserted.Risk != -1)
        document_.GetRiskList().DeleteRisk(inserted.Risk);
    }
    if (!block.splits.empty())
      document_.SetTaskField(p, task_field::kSuspendDates, document_.GetTask(p), block.splits, false);
  }

  int AppendRisk(PastedStream& pasted, std::unique_ptr<CRisk> risk, int task, bool mapKey) {
    std::string key = NewGuidText();
    if (mapKey) pasted.keys[risk->m_strKey] = key;
    risk->m_nTaskIndex = task;
    risk->m_strKey = std::move(key);
    return document_.GetRiskList().Append(std::move(risk));
  }

  void SetBranchEntries(const PastedStream& pasted) {
    const int n = static_cast<int>(pasted.stream->tasks.size());
    const int first = first_ + pasted.offset;
    for (const auto& entry : pasted.stream->branchEntries) {
      const int successor = std::atoi(entry[0].c_str());
      if (successor < 0 || successor >= n) continue;
      int predecessor = -1;
      if (std::atoi(entry[2].c_str()) != 0) {
        const int position = std::atoi(entry[1].c_str());
        if (position >= 0 && position < n) predecessor = first + position;
      } else {
        document_.GetRecords().LookupTaskIndex(entry[1], predecessor);
      }
      CTask* record = document_.GetTask(predecessor);
      if (predecessor < 0 || record == nullptr) continue;
      std::string text = document_.GetTaskFieldText(task_field::kProbabilisticBranch, *record);
      if (text.empty())
        document_.SetTaskField(predecessor, task_field::kProbabilisticBranch, record, std::string(), false);
      else
        text += ';';
      text += Format("%s[%f%%]", document_.GetTask(first + successor)->ID, std::atof(entry[3].c_str()));
      document_.SetTaskField(predecessor, task_field::kProbabilisticBranch, document_.GetTask(predecessor), text,
                             false);
    }
  }

  // A pasted risk stays correlated with the pasted copies of its partners
  // and with the plan's resource risks.
  void RelinkPastedCorrelations(const PastedStream& pasted) {
    const int n = static_cast<int>(pasted.stream->tasks.size());
    for (int k = 0; k < n; ++k) {
      const CTask& task = *document_.GetTask(first_ + pasted.offset + k);
      std::vector<int> risks{task.DurationRisk};
      for (int i = 0; i < task.AssignmentCount; ++i) risks.push_back(document_.GetAssignment(task.FirstAssignment + i)->Risk);
      for (const int index : risks) {
        CRisk* risk = document_.GetRisk(index);
        if (risk == nullptr || risk->m_mapCorrelations.empty()) continue;
        std::vector<std::string> removed;
        std::vector<std::pair<std::string, double>> added;
        for (const auto& [partnerKey, coefficient] : risk->m_mapCorrelations) {
          const CRisk* partner = document_.FindRisk(partnerKey);
          if (partner != nullptr && partner->m_nKind == kRiskKindSubResource) continue;
          removed.push_back(partnerKey);
          const auto mapped = pasted.keys.find(partnerKey);
          if (mapped == pasted.keys.end()) continue;
          const CRisk* copy = document_.FindRisk(mapped->second);
          if (partner == nullptr && (copy == nullptr || copy->m_nKind == kRiskKindSubResource)) continue;
          added.emplace_back(mapped->second, coefficient);
        }
        for (const std::string& key : removed) risk->m_mapCorrelations.Erase(key);
        for (auto& [key, coefficient] : added) risk->m_mapCorrelations.Set(key, coefficient);
      }
    }
  }

  CBrenmoDoc& document_;
  std::vector<PastedStream> streams_;
  // The stream each pasted task comes from.
  std::vector<std::size_t> owners_;
  int first_ = 0;
  // Where the tasks without a parent in the stream go.
  int outerParent_ = -1;
  int outerLevel_ = 0;
  // The ID each pasted task takes, in stream order.
  std::vector<std::string> ids_;
  std::unordered_map<std::string, int> resources_;
  bool calendarMessageShown_ = false;
  bool resourceMessageShown_ = false;
};

}  // namespace

int PasteTaskStreams(CBrenmoDoc& document, IDocumentView* sender, const ITaskListRows* rows, int row,
                     std::span<TaskStream> streams, int taskLimit, PasteUndo undo) {
  TaskPaste paste(document, streams);
  return paste.Run(sender, rows, row, taskLimit, undo);
}

int PasteTaskStream(CBrenmoDoc& document, IDocumentView* sender, const ITaskListRows* rows, int row,
                    TaskStream& stream, int taskLimit, PasteUndo undo) {
  const int pasted =
      PasteTaskStreams(document, sender, rows, row, std::span<TaskStream>(&stream, 1), taskLimit, undo);
  if (pasted > 0) document.RunTimeAnalysis(1, 1);
  return pasted;
}

}  // namespace quel
