#pragma once
// A generated plan for the user field linker's benchmarks: `tasks` tasks in
// chains of 100 with about 1.5 links per task (each task after its chain
// neighbour, every second one also after the task two before it, every
// fortieth after the task three before), reached through its plan object.
#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"
#include "bench/risk/generated_results_file.h"
#include "bench/scheduling/batched_links.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "modules/user_field_linker/link_ids.h"

namespace quel {

struct LinkerBenchPlan {
  LinkerBenchPlan(const char* folderName, int tasks) : folder{folderName} {
    host.EventHub().SetStartupComplete(true);
    host.RunNewPlanCommand();
    CBrenmoDoc& plan = *host.ActivePlanDocument();
    plan.SetPathName(folder.path() / "bench.plan", false);
    CTask task = plan.GetRecords().GetDefaultTask();
    LinkBatch links(plan.GetRecords(), plan.GetNetwork());
    const auto link = [&](int from, int to, int kind, std::int32_t type) {
      AddLinkThroughBatch(links, from, to, 0, kind);
      ids.push_back(userfields::MakeLinkId(GeneratedTaskId(from), type, GeneratedTaskId(to)));
    };
    for (int t = 0; t < tasks; ++t) {
      task.ID = GeneratedTaskId(t);
      task.RemainingDuration = 5;
      plan.AppendTask(task, false);
      const int inChain = t % 100;
      if (inChain >= 1) link(t - 1, t, kLinkFinishToStart, 2);
      if (inChain >= 2 && t % 2 == 0) link(t - 2, t, kLinkStartToStart, 0);
      if (inChain >= 3 && t % 40 == 3) link(t - 3, t, kLinkFinishToFinish, 3);
    }
    links.Commit();
    plan.UpdateTaskLinkEnds(-1);
    app = CCOMApplication::Create(host);
    planObject = Ref<Dispatch>(&PlanAutomationLink::Of(host, plan).PlanObject());
  }

  BenchFolder folder;
  ApplicationContext context;
  HeadlessHost host{context};
  Ref<CCOMApplication> app;
  Ref<Dispatch> planObject;
  std::vector<std::string> ids;
};

}  // namespace quel
