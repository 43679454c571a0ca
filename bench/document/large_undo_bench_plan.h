/*
 * Builds one scheduled plan in the constructor and hands the same instance to each caller through
 * a function-local static, so the first call pays for the build. The resource comes first because
 * the assignments hold its index, then tasks, assignments, links and risks, whose numbering relies
 * on the fixed task order. Link ends are updated and the plan analysed once the records are in,
 * and only then is the analysis counter attached.
 */
#pragma once
// The large plan of the undo and quick-risk benchmarks: 50,000 tasks,
// 100,000 links, 20,000 assignments and 5,000 duration risks, scheduled,
// with a counter of its time analyses. One plan for the whole program:
// every benchmark leaves it as it found it.
#include <memory>
#include <string>

#include "bench/document/undo_step_measure.h"
#include "bench/scheduling/random_forward_links.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"

namespace quel {

inline constexpr int kLargeUndoPlanTasks = 50000;
inline constexpr int kLargeUndoPlanLinks = 100000;
inline constexpr int kLargeUndoPlanAssignments = 20000;
inline constexpr int kLargeUndoPlanRisks = 5000;

struct LargeUndoBenchPlan {
  // Declared before plan because the document is constructed with it; members are destroyed in
  // reverse order, so it also outlives the document.
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  UndoBenchAnalysisCount analyses;

  LargeUndoBenchPlan() : plan(std::make_unique<CBrenmoDoc>(context)) {
    CBrenmoDoc& doc = *plan;
    doc.OnNewDocument();
    doc.AddResource("R1", "", kLoadingNormal, 10.0, 0, false, true, false);
    const int resource = doc.GetRecords().GetResourceCount() - 1;
    CTask task = doc.GetRecords().GetDefaultTask();
    task.Calendar = 0;
    for (int i = 0; i < kLargeUndoPlanTasks; ++i) {
      task.ID = "T" + std::to_string(i);
      task.RemainingDuration = 1 + i % 7;
      task.FirstLink = kStagedFirstLink;
      // Task i claims assignment record i as a block of one, so the loop below must append the
      // assignments in the same order. Tasks from 20,000 on have a count of 0.
      task.FirstAssignment = i < kLargeUndoPlanAssignments ? i : 0;
      task.AssignmentCount = i < kLargeUndoPlanAssignments ? 1 : 0;
      doc.AppendTask(task, false);
    }
    for (int a = 0; a < kLargeUndoPlanAssignments; ++a) {
      CAssignment assignment;
      assignment.Resource = resource;
      assignment.Amount = 1.0;
      assignment.Loading = kLoadingNormal;
      doc.AppendAssignment(assignment);
    }
    AddRandomForwardLinks(doc, kLargeUndoPlanTasks, kLargeUndoPlanLinks);
    for (int r = 0; r < kLargeUndoPlanRisks; ++r) {
      // Spreads the risks evenly: 50,000 / 5,000 gives every tenth task one, from task 0 to task
      // 49,990.
      const int owner = r * (kLargeUndoPlanTasks / kLargeUndoPlanRisks);
      auto risk = doc.GetRiskList().MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
      risk->SetMinimum(1.0);
      risk->SetMostLikely(2.0);
      risk->SetMaximum(3.0);
      doc.GetTask(owner)->DurationRisk = doc.AddRisk(std::move(risk));
    }
    doc.UpdateTaskLinkEnds(-1);
    doc.RunTimeAnalysis(0, 0);
    // Attached after the first analysis, so the set-up's own run is not counted.
    doc.GetTimeAnalysis().SetEvents(&analyses);
  }
};

inline LargeUndoBenchPlan& SharedLargeUndoBenchPlan() {
  static LargeUndoBenchPlan plan;
  return plan;
}

}  // namespace quel
