/*
 * Builds a fresh plan on construction and reads its state back as plain values for comparison:
 * field text, assignment copies, grid rows and prompt texts. The class has no gtest base, so it
 * can be mixed into a fixture or created as a local object when each case needs its own plan.
 */
#pragma once
// A plan for the tests of the task "Resources" dialog: resources R1, R2, AB
// and ABC, and task T assigned R1 (1.5, budget 10) and R2 (1).
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/task_resources_edit.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "tests/document/document_test_context.h"

namespace quel {

class TaskResourcesPlan {
 public:
  TaskResourcesPlan() : plan(context.MakeNewPlan()) {
    for (const auto& [id, description] : std::vector<std::pair<std::string, std::string>>{
             {"R1", "Crane"}, {"R2", "Digger"}, {"AB", "Alpha"}, {"ABC", "Beta"}})
      EXPECT_TRUE(plan->AddResource(id, description, kLoadingNormal, 1.0, 0, false, true, false));
    task = plan->AppendNewTask(false);
    plan->GetTask(task)->ID = "T";
    plan->GetTask(task)->RemainingDuration = 5;
    // The ID was written straight into the record, so an ID index built earlier would not know T.
    plan->GetRecords().InvalidateTaskIdIndex();
    Assign("R1", 1.5, 10.0);
    Assign("R2", 1.0, 0.0);
    plan->RunTimeAnalysis(0, 0);
    plan->ClearUndoList();
  }

  void Assign(const std::string& id, double amount, double budget) {
    CAssignment assignment;
    plan->NewAssignmentFromDefaults(assignment, plan->FindResourceById(id));
    // Set after the defaults are filled in, so that these values stand.
    assignment.Amount = amount;
    assignment.Budget = budget;
    EXPECT_TRUE(plan->InsertAssignment(task, assignment, kAssignmentGroupResources));
  }
  // Gives IDs and amounts only, as in R1[1.5];R2[1]; a changed budget shows in Assignments
  // instead.
  std::string FieldText() const {
    return plan->GetTaskFieldText(task_field::kAssignedUnits, *plan->GetRecords().TryGetTask(task));
  }
  std::vector<CAssignment> Assignments() const { return CopyOwnAssignments(*plan, task); }
  // The grid's rows below the header as "ID|Description|Quantity".
  static std::vector<std::string> Rows(const CTaskResGrid3& grid) {
    std::vector<std::string> rows;
    const GridCellModel& cells = grid.Cells();
    // Row 0 holds the headings; the empty last row comes out as "||".
    for (int row = 1; row < cells.RowCount(); ++row)
      rows.push_back(cells.GetItemText(row, 0) + "|" + cells.GetItemText(row, 1) + "|" + cells.GetItemText(row, 2));
    return rows;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : context.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }

  // Must stay declared before plan, which is made from it and must be destroyed first. Mutable
  // lets the const Shown reach the prompt.
  mutable DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  int task = -1;
};

}  // namespace quel
