#pragma once
// A plan of the risk export and import benchmarks: normal tasks of 5 to 13
// days, each with a triangle duration risk; every tenth risk has notes of two
// lines and a comma, every fifth is correlated with the one before.
#include <memory>
#include <string>

#include "bench/risk/generated_results_file.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/risk.h"

namespace quel {

struct DurationRiskPlan {
  DurationRiskPlan(int tasks, const std::string& folderName)
      : folder(folderName), plan(std::make_unique<CBrenmoDoc>(context)) {
    plan->OnNewDocument();
    CTask task = plan->GetRecords().GetDefaultTask();
    for (int t = 0; t < tasks; ++t) {
      task.ID = GeneratedTaskId(t);
      task.Description = "Task";
      task.RemainingDuration = 5 + t % 9;
      plan->AppendTask(task, false);
    }
    for (int t = 0; t < tasks; ++t) {
      plan->SetTaskDurationRisk(2 + t % 3, 5 + t % 9, 20 + t % 7, t, true);
      CRisk* risk = plan->GetRisk(plan->GetTask(t)->DurationRisk);
      if (risk == nullptr) continue;
      if (t % 10 == 0) risk->SetNotes("Ground conditions\r\nsee survey, section 4");
      if (t % 5 == 1)
        if (CRisk* before = plan->GetRisk(plan->GetTask(t - 1)->DurationRisk)) SetCorrelation(*risk, *before, 0.5);
    }
  }

  ApplicationContext context;
  BenchFolder folder;
  std::unique_ptr<CBrenmoDoc> plan;
};

}  // namespace quel
