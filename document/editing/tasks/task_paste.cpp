#include "document/editing/tasks/task_paste.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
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
#include "document/editing/tasks/task_stream.h"
#include "document/editing/undo/undo_task_numbering.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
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

// Days from the 1st of one month to the 1st of another.
int DaysBetweenMonths(int fromYear, int fromMonth, int toYear, int toMonth) {
  using namespace std::chrono;
  const auto day = [](int year, int month) {
    return sys_days(year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)), 1d));
  };
  return static_cast<int>((day(toYear, toMonth) - day(fromYear, fromMonth)).count());
}

class TaskPaste {
 public:
  TaskPaste(CBrenmoDoc& document, TaskStream& stream) : document_(document), stream_(stream) {}

  int Run(IDocumentView* sender, const ITaskListRows* rows, int row, int taskLimit) {
    const TimeAnalysisSuspension suspension(document_.Context());
    const int n = static_cast<int>(stream_.tasks.size());
    if (n == 0) return 0;
    if (document_.GetTaskCount() + n > taskLimit) {
      ShowPasteMessage(document_, Format(LoadResString(kStrPasteTaskLimit), taskLimit));
      return 0;
    }
    BuildCalendarMap();
    BuildResourceMap();
    const PlanDateSettings& dates = document_.GetDates().Settings();
    if (stream_.originYear != dates.timeAxisStartYear || stream_.originMonth != dates.timeAxisStartMonth) {
      if (stream_.originMonth < 1 || stream_.originMonth > 12) {
        originShift_ = kShiftOffAxis;
      } else {
        // The stream holds no sub-units per day: its dates are taken to
        // count this plan's sub-units.
        originShift_ = DaysBetweenMonths(dates.timeAxisStartYear, dates.timeAxisStartMonth, stream_.originYear,
                                         stream_.originMonth) *
                       document_.GetSubUnitsPerDay();
      }
    }

    first_ = document_.GetTaskCount();
    const SavedTaskNumbering numbering = SavedTaskNumbering::Save(document_);
    for (int k = 0; k < n; ++k) {
      const int index = document_.InsertNewTask(sender, row + k, true, rows, true, false);
      if (index != first_ + k) {
        RemovePlaceholders(sender, index < 0 ? k : k + 1);
        numbering.Restore(document_);
        return 0;
      }
      CTask& placeholder = *document_.GetTask(index);
      placeholder.ID.clear();
      ClearAssignments(index);
    }
    numbering.Restore(document_);
    document_.GetRecords().InvalidateTaskIdIndex();

    for (int k = 0; k < n; ++k) ReadPastedTask(k);
    document_.GetRecords().InvalidateTaskIdIndex();
    SetBranchEntries();
    RelinkPastedCorrelations(n);
    // The stream names its plan only by title: a cut pasted into another
    // plan of the same title links to that plan's tasks of the same IDs.
    const bool allLinks = stream_.linkMode == kAllLinksMode && stream_.title == document_.GetTitle() &&
                          stream_.linkTexts.size() == stream_.tasks.size();
    if (allLinks) {
      for (int k = 0; k < n; ++k) {
        const int task = first_ + k;
        document_.SetTaskField(task, task_field::kSucceedingTasks, document_.GetTask(task),
                               stream_.linkTexts[static_cast<std::size_t>(k)].first, false);
        document_.SetTaskField(task, task_field::kPrecedingTasks, document_.GetTask(task),
                               stream_.linkTexts[static_cast<std::size_t>(k)].second, false);
      }
    }
    CalcTopLevelSummaryDates(document_);
    ResolveRiskTaskIds(document_);
    document_.UpdateRiskCache();
    document_.RelinkCopiedRisks();

    auto record = std::make_unique<CUndoMultipleTaskPaste>(document_);
    for (int k = 0; k < n; ++k) record->AddTask(std::make_unique<CUndoTaskPaste>(document_, first_ + k));
    document_.AddUndo(std::move(record), sender);
    return n;
  }

 private:
  static constexpr int kShiftOffAxis = 1 << 30;

  void BuildCalendarMap() {
    const std::vector<std::string> names = document_.GetCalendarNames();
    std::unordered_map<std::string, int> byName;
    for (std::size_t i = 0; i < names.size(); ++i) byName.emplace(names[i], static_cast<int>(i));
    for (const std::string& name : stream_.calendars) {
      const auto found = byName.find(name);
      calendars_.push_back(found == byName.end() ? -1 : found->second);
    }
  }

  void BuildResourceMap() {
    const int count = document_.GetRecords().GetResourceCount();
    for (int r = 0; r < count; ++r) resources_.emplace(MakeUpper(document_.GetResource(r)->ID), r);
  }

  void ClearAssignments(int task) {
    for (int group = 0; group < 2; ++group) {
      for (;;) {
        const CTask& record = *document_.GetTask(task);
        const int count = group == 0 ? record.AssignmentCount : record.SummaryAssignmentCount;
        if (count == 0) break;
        const int at = record.FirstAssignment + (group == 0 ? 0 : record.AssignmentCount);
        if (!document_.RemoveAssignment(task, document_.GetAssignment(at)->Resource, group)) break;
      }
    }
  }

  // Placeholders of a paste that cannot go on leave again, last first.
  void RemovePlaceholders(IDocumentView* sender, int count) {
    for (int k = count - 1; k >= 0; --k) document_.DeleteTask(sender, first_ + k, true, true, false);
  }

  void MoveDates(CTask& record) const {
    if (originShift_ == 0) return;
    std::int32_t* dates[] = {&record.ActualStart,    &record.ActualFinish,   &record.TargetStart,
                             &record.TargetFinish,   &record.ConstraintDate, &record.NudgeDate};
    const long long length = document_.GetTimeAxisLength();
    for (std::int32_t* date : dates) {
      if (*date == 0) continue;
      const long long moved = originShift_ == kShiftOffAxis ? -1 : static_cast<long long>(*date) + originShift_;
      if (moved <= 0 || moved >= length) {
        for (std::int32_t* cleared : dates) *cleared = 0;
        return;
      }
      *date = static_cast<std::int32_t>(moved);
    }
  }

  void ReadPastedTask(int k) {
    StreamedTask& block = stream_.tasks[static_cast<std::size_t>(k)];
    const int p = first_ + k;
    CTask record = block.record;
    record.AssignmentCount = 0;
    record.SummaryAssignmentCount = 0;
    if (record.TaskType == kTaskSummary) record.TaskType = kTaskNormal;
    if (record.ID.empty() || document_.GetTaskIndexById(record.ID) >= 0) record.ID = document_.MakeNewTaskId();
    const CTask& placeholder = *document_.GetTask(p);
    record.SummaryLevel = placeholder.SummaryLevel;
    record.PredecessorCount = placeholder.PredecessorCount;
    record.SuccessorCount = placeholder.SuccessorCount;
    record.FirstLink = placeholder.FirstLink;
    record.FirstAssignment = placeholder.FirstAssignment;
    record.FirstSplit = placeholder.FirstSplit;
    record.SplitCount = placeholder.SplitCount;
    if (record.Calendar != -1) {
      const std::size_t source = static_cast<std::size_t>(record.Calendar);
      const int mapped = record.Calendar >= 0 && source < calendars_.size() ? calendars_[source] : -1;
      if (mapped < 0 && !std::exchange(calendarMessageShown_, true)) {
        const std::vector<std::string> names = document_.GetCalendarNames();
        ShowPasteMessage(document_, LoadResString(kStrPastedUnknownCalendars) + (names.empty() ? "" : names[0]) + "'.");
      }
      record.Calendar = mapped < 0 ? 0 : mapped;
    }
    MoveDates(record);
    if (record.IgnoreTask) {
      // Pasted tasks are never ignored: the kept values come back.
      record.RemainingDuration = record.SavedRemainingDuration;
      record.NudgeDate = record.SavedNudgeDate;
      record.IgnoreTask = false;
    }
    const std::int32_t slots[] = {record.DurationRisk, record.LinksRisk, record.BranchRisk, record.ExistenceRisk};
    record.DurationRisk = record.LinksRisk = record.BranchRisk = record.ExistenceRisk = -1;
    document_.SetTask(p, record);
    document_.GetRecords().InvalidateTaskIdIndex();

    for (const CLink& link : block.links) {
      const int linked = first_ + link.Task;
      if (link.Kind == kLinkParentEntry) {
        document_.GetTask(p)->TaskType = kTaskSummary;
        const int parent = GetParentTaskIndex(document_.GetRecords(), linked);
        if (parent >= 0) {
          document_.RemoveLink(parent, linked, 0, kLinkParentEntry);
          document_.RemoveLink(linked, parent, 0, kLinkChildEntry);
        }
        document_.AddParentChildLinks(p, linked);
      } else {
        document_.AddLink(p, linked, link.Lag, link.Kind, false, link.LagType, link.LagPercent, link.LagCalendar,
                          link.Category, link.Ignore);
      }
    }
    const int parent = GetParentTaskIndex(document_.GetRecords(), p);
    if (parent >= 0) document_.SetOutlineLevel(p, document_.GetTask(parent)->SummaryLevel + 1);

    // Task risks in slot order, each under a new key.
    std::size_t next = 0;
    std::int32_t CTask::*const members[] = {&CTask::DurationRisk, &CTask::LinksRisk, &CTask::BranchRisk,
                                            &CTask::ExistenceRisk};
    for (std::size_t slot = 0; slot < 4; ++slot) {
      if (slots[slot] == -1 || next >= block.taskRisks.size()) continue;
      std::unique_ptr<CRisk> risk = std::move(block.taskRisks[next++]);
      if (members[slot] == &CTask::ExistenceRisk && !risk->m_lstTaskExist.empty()) {
        risk->m_lstTaskExist.front().m_nTask = p;
        risk->m_lstTaskExist.front().m_strClip = document_.GetTask(p)->ID;
      }
      const int index = AppendRisk(std::move(risk), p, members[slot] == &CTask::DurationRisk);
      document_.GetTask(p)->*members[slot] = index;
    }

    // Assignments by resource ID; a dropped one drops its risk.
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
      inserted.Risk = risk != nullptr ? AppendRisk(std::move(risk), p, true) : -1;
      if (!document_.InsertAssignment(p, inserted, assignment.group) && inserted.Risk != -1)
        document_.GetRiskList().DeleteRisk(inserted.Risk);
    }
    document_.SetTaskField(p, task_field::kSuspendDates, document_.GetTask(p), block.splits, false);
  }

  int AppendRisk(std::unique_ptr<CRisk> risk, int task, bool mapKey) {
    std::string key = NewGuidText();
    if (mapKey) keys_[risk->m_strKey] = key;
    risk->m_nTaskIndex = task;
    risk->m_strKey = std::move(key);
    return document_.GetRiskList().Append(std::move(risk));
  }

  void SetBranchEntries() {
    const int n = static_cast<int>(stream_.tasks.size());
    for (const auto& entry : stream_.branchEntries) {
      const int successor = std::atoi(entry[0].c_str());
      if (successor < 0 || successor >= n) continue;
      int predecessor = -1;
      if (std::atoi(entry[2].c_str()) != 0) {
        const int position = std::atoi(entry[1].c_str());
        if (position >= 0 && position < n) predecessor = first_ + position;
      } else {
        predecessor = document_.GetTaskIndexById(entry[1]);
      }
      CTask* record = document_.GetTask(predecessor);
      if (predecessor < 0 || record == nullptr) continue;
      std::string text = document_.GetTaskFieldText(task_field::kProbabilisticBranch, *record);
      if (text.empty())
        document_.SetTaskField(predecessor, task_field::kProbabilisticBranch, record, std::string(), false);
      else
        text += ';';
      text += Format("%s[%f%%]", document_.GetTask(first_ + successor)->ID, std::atof(entry[3].c_str()));
      document_.SetTaskField(predecessor, task_field::kProbabilisticBranch, document_.GetTask(predecessor), text,
                             false);
    }
  }

  // A pasted risk stays correlated with the pasted copies of its partners
  // and with the plan's resource risks.
  void RelinkPastedCorrelations(int n) {
    for (int k = 0; k < n; ++k) {
      const CTask& task = *document_.GetTask(first_ + k);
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
          const auto mapped = keys_.find(partnerKey);
          if (mapped == keys_.end()) continue;
          const CRisk* copy = document_.FindRisk(mapped->second);
          if (partner == nullptr && (copy == nullptr || copy->m_nKind == kRiskKindSubResource)) continue;
          added.emplace_back(mapped->second, coefficient);
        }
        for (const std::string& key : removed) risk->m_mapCorrelations.erase(key);
        for (auto& [key, coefficient] : added) risk->m_mapCorrelations[key] = coefficient;
      }
    }
  }

  CBrenmoDoc& document_;
  TaskStream& stream_;
  int first_ = 0;
  int originShift_ = 0;
  std::vector<int> calendars_;
  std::unordered_map<std::string, int> resources_;
  std::unordered_map<std::string, std::string> keys_;
  bool calendarMessageShown_ = false;
  bool resourceMessageShown_ = false;
};

}  // namespace

int PasteTaskStream(CBrenmoDoc& document, IDocumentView* sender, const ITaskListRows* rows, int row,
                    TaskStream& stream, int taskLimit) {
  TaskPaste paste(document, stream);
  const int pasted = paste.Run(sender, rows, row, taskLimit);
  if (pasted > 0) document.RunTimeAnalysis(1, 1);
  return pasted;
}

}  // namespace quel
