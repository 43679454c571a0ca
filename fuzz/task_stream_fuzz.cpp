// The task stream of the clipboard: any bytes are read whole or refused;
// a stream that reads pastes into a plan without a fault, and a refused one
// leaves the plan as it was.
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_paste.h"
#include "document/editing/tasks/task_stream.h"
#include "fuzz/fuzz_targets.h"
#include "model/records/plan_records.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Gives inputs and seeds the same small plan: tasks A, B and C at positions 0, 1 and 2, with
// links, a resource, an assignment and a duration risk, so a stream has more than bare tasks to
// carry.
std::unique_ptr<CBrenmoDoc> MakeTaskStreamFuzzPlan(DocumentTestContext& context) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  plan->SetTitle("Fuzzed plan");
  for (const char* id : {"A", "B", "C"}) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.RemainingDuration = 2;
    plan->AppendTask(task, false);
  }
  // These calls name tasks by position, so they must follow the loop that appends the tasks.
  plan->AddLink(0, 1, 0, kLinkFinishToStart, false);
  plan->AddParentChildLinks(2, 1);
  plan->AddResource("R1", "Crane", 1, 10.0, 0, false, false, false);
  CAssignment assignment;
  plan->InsertAssignment(0, assignment, 0);
  plan->SetTaskDurationRisk(1, 2, 4, 0, true);
  return plan;
}

}  // namespace

void FuzzTaskStream(std::span<const std::uint8_t> input) {
  static DocumentTestContext context;
  // Made anew for each input because a paste changes it; only the context is kept.
  std::unique_ptr<CBrenmoDoc> plan = MakeTaskStreamFuzzPlan(context);
  const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
  TaskStream stream;
  const int tasks = plan->GetTaskCount();
  if (!ReadTaskStream(*plan, bytes, stream)) {
    // A refusal must also leave no tasks in the stream. For the plan only the task count is
    // compared.
    if (plan->GetTaskCount() != tasks || !stream.tasks.empty()) FuzzFailure("a refused stream changed something");
    return;
  }
  // The check trusts the returned count, not the stream's size: from three tasks, a paste
  // reporting 2 must leave five.
  const int pasted = PasteTaskStream(*plan, nullptr, nullptr, 0, stream, PlanRecords::kMaxTasks);
  if (plan->GetTaskCount() != tasks + pasted) FuzzFailure("a paste lost or added tasks");
}

std::vector<std::string> TaskStreamSeeds() {
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = MakeTaskStreamFuzzPlan(context);
  // Positions in reverse, so the writer is given a selection that is not in plan order.
  const std::vector<int> all{2, 1, 0};
  return {WriteTaskStream(*plan, all, false), WriteTaskStream(*plan, all, true),
          WriteTaskStream(*plan, std::vector<int>{0}, true)};
}

}  // namespace quel
