#pragma once
// Building small plans for tests of the document's risk features: tasks
// made from the plan's default task, duration risks made by hand, and
// assignments of new resources.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/resources/plan_resources.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

// Appends a task made from the plan's default task; its index.
inline int AppendTestTask(CBrenmoDoc& doc, const std::string& id, int remaining, int type = kTaskNormal,
                          const std::string& description = "") {
  CTask task = doc.GetRecords().GetDefaultTask();
  task.ID = id;
  task.Description = description;
  task.RemainingDuration = remaining;
  task.TaskType = type;
  EXPECT_TRUE(doc.AppendTask(task, false));
  return doc.GetTaskCount() - 1;
}

// A duration risk of the type with minimum, most likely and maximum, made
// by hand (quick risks refuse tasks that are not Normal) and bound to the
// task.
inline CRisk& AddDurationRisk(CBrenmoDoc& doc, int task, int type, double minimum, double mostLikely,
                              double maximum) {
  std::unique_ptr<CRisk> made = doc.GetRiskList().MakeRisk(kRiskKindDuration, type);
  made->m_nTaskIndex = task;
  doc.GetTask(task)->DurationRisk = doc.AddRisk(std::move(made));
  CRisk& risk = *doc.GetRisk(doc.GetTask(task)->DurationRisk);
  risk.SetParam(kRiskParamMin, minimum);
  risk.SetParam(kRiskParamMostLikely, mostLikely);
  risk.SetParam(kRiskParamMax, maximum);
  return risk;
}

// An assignment of a new resource to the task with that quantity; its
// index in the assignment table.
inline int AssignNewResource(CBrenmoDoc& doc, int task, double amount, const std::string& description) {
  const std::string id = "R" + std::to_string(doc.GetRecords().GetResourceCount());
  doc.AddResource(id, description, 0, 0.0, -1, false, false, false);
  CAssignment assignment;
  assignment.Resource = doc.GetRecords().GetResourceCount() - 1;
  assignment.Amount = amount;
  EXPECT_TRUE(doc.InsertAssignment(task, assignment, kAssignmentGroupResources));
  const CTask& owner = *doc.GetTask(task);
  return owner.FirstAssignment + owner.AssignmentCount - 1;
}

// What a risk run must leave as it found it: each task's remaining and
// calculated durations and its dates.
struct TaskScheduleSnapshot {
  int remaining;
  int calculated;
  int start;
  int finish;
  friend bool operator==(const TaskScheduleSnapshot&, const TaskScheduleSnapshot&) = default;
};

inline std::vector<TaskScheduleSnapshot> SnapshotSchedule(CBrenmoDoc& plan) {
  std::vector<TaskScheduleSnapshot> tasks;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    tasks.push_back({task.RemainingDuration, task.CalculatedDuration, CBrenmoDoc::GetTaskStart(task),
                     CBrenmoDoc::GetTaskFinish(task)});
  }
  return tasks;
}

}  // namespace quel
