#pragma once
// A plan made of the parts the task field reader reads, without a document:
// tasks, links and assignments laid out in their blocks by Build(),
// calendars on the dates' axis, a list of risk inputs, and the reader over
// all of it. Day plan, dates as DD/MM/YYYY, durations in whole days with the
// unit letter. The field reader's tests and benchmark share it; a set-up
// step that fails throws, so it needs no test framework.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "document/plan_settings.h"
#include "document/fields/task_field_reader.h"
#include "document/risk/task_risk_info.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_field_table.h"
#include "model/fields/task_fields.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/calendar_axis.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"
#include "scheduling/calendars/task_working_time.h"

namespace quel {

// Throws when a step of building the plan fails.
inline void RequireStep(bool done, const char* step) {
  if (!done) throw std::runtime_error(std::string("building the test plan failed: ") + step);
}

// Risk inputs held by position, as the plan's risk list holds them.
class TestTaskRisks final : public ITaskRiskInfo {
 public:
  int Add(int kind, int type) {
    risks_.push_back(std::make_unique<CRisk>(nullptr, kind, type));
    return static_cast<int>(risks_.size()) - 1;
  }
  CRisk& At(int index) { return *risks_.at(static_cast<std::size_t>(index)); }
  const CRisk* GetRisk(int index) const override {
    if (index < 0 || index >= static_cast<int>(risks_.size())) return nullptr;
    return risks_[static_cast<std::size_t>(index)].get();
  }

 private:
  std::vector<std::unique_ptr<CRisk>> risks_;
};

class ReaderPlan {
 public:
  ReaderPlan() {
    settings.display.m_bDurShowLabel = true;
    settings.display.m_nDurDecimals = 0;
    settings.display.m_eDurFormat = 2;
    calendars.AddCalendar("Standard");
    calendars.AddCalendar("Night");
    InitTaskFieldTable(fields, {"Standard", "Night"});
  }

  // The date number of a day (start sense).
  int Day(int year, int month, int day) const {
    int date = 0;
    RequireStep(dates.PartsToDate(year, month, day, 0, 0, false, date), "date");
    return date;
  }

  // Appends a task with the ID and type; returns its index.
  int AddTask(const std::string& id, int type = kTaskNormal) {
    CTask task;
    task.ID = id;
    task.TaskType = type;
    RequireStep(records.AppendTask(task), "task");
    return records.GetTaskCount() - 1;
  }
  CTask& Task(int index) { return *records.GetTask(index); }

  // The costs the cost fields are read from.
  void SetCosts(int task, double budget, double actual, double remaining) {
    CTask& record = Task(task);
    record.BudgetCost = budget;
    record.ActualCost = actual;
    record.RemainingCost = remaining;
  }
  // The four floats: total start, total, free start and free.
  void SetFloats(int task, int totalStart, int total, int freeStart, int free) {
    CTask& record = Task(task);
    record.TotalStartFloat = totalStart;
    record.TotalFloat = total;
    record.FreeStartFloat = freeStart;
    record.FreeFloat = free;
  }
  // A duration risk input of a triangle distribution; returns its index.
  int AddTriangleDurationRisk(double min, double mostLikely, double max) {
    const int index = risks.Add(kRiskKindDuration, kRiskTypeTriangle);
    CRisk& risk = risks.At(index);
    risk.SetParam(kRiskParamMin, min);
    risk.SetParam(kRiskParamMostLikely, mostLikely);
    risk.SetParam(kRiskParamMax, max);
    return index;
  }

  static CLink MakeLink(int kind, int lag = 0) {
    CLink link;
    link.Kind = kind;
    link.Lag = lag;
    return link;
  }
  // A link from `from` to `to`; the other fields as in `link`.
  void Connect(int from, int to, CLink link = MakeLink(kLinkFinishToStart)) {
    pendingLinks_.push_back({from, to, link});
  }
  void ConnectParent(int parent, int child) {
    CLink link;
    link.Kind = kLinkParentEntry;
    pendingLinks_.push_back({child, parent, link, true});
  }
  int AddResource(const std::string& id) {
    CResource resource;
    resource.ID = id;
    RequireStep(records.AppendResource(resource), "resource");
    return records.GetResourceCount() - 1;
  }
  void Assign(int task, CAssignment assignment, bool summaryGroup = false) {
    pendingAssignments_.push_back({task, assignment, summaryGroup});
  }

  // A user field of that name and value type; returns its id.
  int AddUserField(const std::string& name, int type) {
    CTaskField field;
    field.LongName = name;
    field.Type = type;
    field.SetTypeAttributes(type);
    return fields.AddUserField(field);
  }
  // A user field of that type named "Field 1", "Field 2"... in the order
  // they are made; returns its id.
  int AddNumberedUserField(int type) { return AddUserField("Field " + std::to_string(++numberedFields_), type); }
  void SetUserValue(int task, int fieldId, const std::string& value) {
    Task(task).SetUserFieldValue(std::make_unique<CTaskFieldAssigned>(fields.GetField(fieldId), value));
  }

  // Lays out every task's link and assignment blocks. Run once, after the
  // last Connect and Assign.
  void Build() {
    const auto taskCount = static_cast<std::size_t>(records.GetTaskCount());
    // Each task's link halves in block order: its predecessors, then its
    // parent entries (the parent entry of a child is its predecessor entry);
    // its successors, then its child entries.
    std::vector<std::vector<LinkHalf>> predecessors(taskCount);
    std::vector<std::vector<LinkHalf>> successors(taskCount);
    for (const bool hierarchy : {false, true}) {
      for (const PendingLink& p : pendingLinks_) {
        if (p.hierarchy != hierarchy) continue;
        if (!hierarchy) {
          predecessors.at(static_cast<std::size_t>(p.to)).push_back({p.link, p.from});
          successors.at(static_cast<std::size_t>(p.from)).push_back({p.link, p.to});
          continue;
        }
        predecessors.at(static_cast<std::size_t>(p.from)).push_back({p.link, p.to});
        CLink child = p.link;
        child.Kind = kLinkChildEntry;
        successors.at(static_cast<std::size_t>(p.to)).push_back({child, p.from});
      }
    }
    // Each task's assignments, the summary group after the others.
    std::vector<std::vector<const PendingAssignment*>> assignments(taskCount);
    for (const bool summary : {false, true}) {
      for (const PendingAssignment& p : pendingAssignments_)
        if (p.summaryGroup == summary) assignments.at(static_cast<std::size_t>(p.task)).push_back(&p);
    }
    for (std::size_t t = 0; t < taskCount; ++t) {
      CTask& task = Task(static_cast<int>(t));
      task.FirstLink = records.GetLinkCount();
      task.PredecessorCount = static_cast<int>(predecessors[t].size());
      task.SuccessorCount = static_cast<int>(successors[t].size());
      for (const auto* half : {&predecessors[t], &successors[t]})
        for (const LinkHalf& link : *half) AppendLinkHalf(link.link, link.other);
      task.FirstAssignment = records.GetAssignmentCount();
      task.AssignmentCount = 0;
      task.SummaryAssignmentCount = 0;
      for (const PendingAssignment* p : assignments[t]) {
        RequireStep(records.AppendAssignment(p->assignment), "assignment");
        ++(p->summaryGroup ? task.SummaryAssignmentCount : task.AssignmentCount);
      }
    }
    pendingLinks_.clear();
    pendingAssignments_.clear();
  }

  std::string Text(int fieldId, int task, int format = -1, int decimals = -1, bool blankZero = false,
                   int milestoneMode = 0) const {
    return reader.GetTaskFieldText(fieldId, *records.GetTask(task), format, decimals, blankZero, milestoneMode);
  }
  double Number(int fieldId, int task) const { return reader.GetTaskNumericField(fieldId, *records.GetTask(task)); }
  int Date(int fieldId, int task, bool preferActualStart = false, int milestoneMode = 0) const {
    return reader.GetTaskDateField(fieldId, *records.GetTask(task), preferActualStart, milestoneMode);
  }

  ApplicationContext context;
  PlanDates dates{context};
  PlanRecords records;
  PlanCalendars calendars{CalendarAxis{1, 1980, 1}};
  TaskSplitTable splits;
  PlanNumberFormat numbers;
  CTaskFields fields;
  PlanSettings settings = MakeBuiltInPlanSettings();
  PlanInformation info;
  TaskWorkingTime workingTime;
  TestTaskRisks risks;
  TaskFieldReader reader{TaskFieldReaderSources{records, calendars, splits, dates, numbers, fields, settings, info,
                                                workingTime, &risks}};

 private:
  struct PendingLink {
    int from = 0;
    int to = 0;
    CLink link;
    bool hierarchy = false;  // from: the child, to: the parent
  };
  struct LinkHalf {
    CLink link;
    int other = 0;
  };
  struct PendingAssignment {
    int task = 0;
    CAssignment assignment;
    bool summaryGroup = false;
  };
  void AppendLinkHalf(CLink link, int other) {
    link.Task = other;
    RequireStep(records.AppendLinkRecord(link), "link");
  }

  std::vector<PendingLink> pendingLinks_;
  std::vector<PendingAssignment> pendingAssignments_;
  int numberedFields_ = 0;
};

}  // namespace quel
