/*
 * Gives the undo tests a table of named commands, each of which changes the test plan and leaves
 * its change as one step in the plan's undo history. Most entries build a record, apply the change
 * and hand the record to AddUndo, while the plain field edits leave the recording to
 * EditTaskField. The order matters throughout: old values are read before the change and new ones
 * after it. Commands that touch several tasks collect their parts in one container, so that a
 * single Undo takes them all back. All returns the table and Run finds one entry by name.
 */
#pragma once
// Every recorded command, built as its command does it on the undo test
// plan, each leaving one undo step.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/editing/tasks/add_task_undo.h"
#include "document/editing/tasks/delete_task_undo.h"
#include "document/editing/recorded_field_edit.h"
#include "document/editing/risk_undo.h"
#include "document/editing/tasks/task_bar_undo.h"
#include "document/editing/task_style_undo.h"
#include "document/editing/text_edit_undo.h"
#include "document/editing/text_paste_undo.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/editing/undo_test_support.h"

namespace quel {

// The name is a string literal that also serves as a test name. The function returns nothing,
// which the ASSERT macros used in some entries require.
struct UndoCommand {
  const char* name;
  std::function<void(UndoPlanTest&)> run;
};

namespace undo_commands {

namespace tf = task_field;

// The index is looked up from the ID at each call, since earlier inserts and deletes may have
// shifted the rows. There is no AddUndo here because EditTaskField records the step itself.
inline void Edit(UndoPlanTest& t, const std::string& id, int field, const std::string& text) {
  EditTaskField(*t.plan, t.Index(id), field, text, false);
}

// Keeps each applied edit in the container.
template <typename Container>
void EditInto(UndoPlanTest& t, Container& container, const std::string& id, int field, const std::string& text) {
  // The callback receives each edit in place of the plan's history. The caller must add the
  // container with AddUndo afterwards, or the edits cannot be undone.
  EditTaskFieldInto(*t.plan, t.Index(id), field, text,
                    [&container](std::unique_ptr<CUndoTextEdit> edit) { container.AddEdit(std::move(edit)); },
                    false);
}

// Delete Task on the tasks at the indexes (ascending): records, marks, purges.
inline void DeleteTasks(UndoPlanTest& t, const std::vector<int>& indexes) {
  CBrenmoDoc& plan = *t.plan;
  auto record = std::make_unique<CUndoMultipleTaskDelete>(plan);
  for (const int index : indexes) {
    // Built before the mark is set, so it sees the task unmarked. Tasks are marked in the loop and
    // removed together afterwards, so the indexes stay right: after removing 3 at once, 5 would
    // name the next task.
    record->AddTask(std::make_unique<CUndoDeleteTask>(plan, index));
    plan.GetTask(index)->Bookmark = true;
  }
  plan.PurgeDeletedTasks(1, nullptr);
  plan.OnPlanDataChanged(1, false);
  plan.AddUndo(std::move(record));
}

// Dissolve Task: the neighbours' link texts before and after the bridges,
// then the delete, then the link edits into the delete's record.
inline void Dissolve(UndoPlanTest& t, const std::string& id) {
  CBrenmoDoc& plan = *t.plan;
  const int index = t.Index(id);
  std::vector<std::string> neighbours;
  for (const int n : {51, 52}) {
    std::string text = t.Text(id, n);
    // Splits at semicolons: "A5;A8" gives A5 with the end at 2, then A8 from 3 with the end at 5,
    // and start becomes 6 and ends the loop. For the last part find returns npos, which min turns
    // into the text's length. An empty text gives no neighbour.
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = std::min(text.find(';', start), text.size());
      neighbours.push_back(text.substr(start, end - start));
      start = end + 1;
    }
  }
  std::vector<std::pair<std::string, std::string>> before;
  // Read before DeleteTaskKeepLogic changes the links. The entries run parallel to neighbours, so
  // before[i] belongs to neighbours[i].
  for (const std::string& n : neighbours) before.emplace_back(t.Text(n, tf::kPrecedingTasks), t.Text(n, tf::kSucceedingTasks));
  // The task itself must stay at its index until the purge, because the code below still records
  // and marks it there.
  plan.DeleteTaskKeepLogic(nullptr, index, true);
  std::vector<std::unique_ptr<CUndoTextEdit>> edits;
  for (std::size_t i = 0; i < neighbours.size(); ++i) {
    const std::string& n = neighbours[i];
    // Records a change that has already been made: the old text comes from before and the new one
    // is read now, with the bridges in place.
    edits.push_back(std::make_unique<CUndoTextEdit>(plan, n, tf::kPrecedingTasks, before[i].first,
                                                    t.Text(n, tf::kPrecedingTasks), false));
    edits.push_back(std::make_unique<CUndoTextEdit>(plan, n, tf::kSucceedingTasks, before[i].second,
                                                    t.Text(n, tf::kSucceedingTasks), false));
  }
  auto record = std::make_unique<CUndoMultipleTaskDelete>(plan);
  record->AddTask(std::make_unique<CUndoDeleteTask>(plan, index));
  plan.GetTask(index)->Bookmark = true;
  plan.PurgeDeletedTasks(1, nullptr);
  plan.OnPlanDataChanged(1, false);
  // The link edits join the delete in the same record, so one Undo brings back both the task and
  // its neighbours' links.
  for (auto& edit : edits) record->AddLinkEdit(std::move(edit));
  record->SetDescription("Dissolve task " + id);
  plan.AddUndo(std::move(record));
}

// Insert Task at the row of the barchart.
inline int InsertTask(UndoPlanTest& t, int row, CUndoTextPaste* paste = nullptr) {
  CBrenmoDoc& plan = *t.plan;
  // Saved before the insert, which changes the numbering. The record needs the earlier state to
  // put it back on Undo.
  const SavedTaskNumbering numbering = SavedTaskNumbering::Save(plan);
  const int index = plan.InsertNewTask(&t.view, row, true, &t.view, true, true);
  EXPECT_GE(index, 0);
  auto record = std::make_unique<CUndoAddTask>(plan, &t.view, plan.GetTask(index)->ID, row, numbering);
  plan.OnPlanDataChanged(1, false);
  // With a paste container the record becomes part of it, and the caller adds the container as one
  // step. Adding it here as well would leave a second step.
  if (paste != nullptr) {
    paste->AddTask(std::move(record));
  } else {
    plan.AddUndo(std::move(record));
  }
  return index;
}

// Builds a new list at each call, and the functions capture nothing, so entries can be moved or
// shuffled freely. A new entry is picked up by the replay tests. If it deletes or renames tasks,
// its name must also be added to the structural ones in the sequence test.
inline std::vector<UndoCommand> All() {
  return {
      {"RemainingDuration", [](UndoPlanTest& t) { Edit(t, "A3", tf::kRemainingDuration, "9"); }},
      {"MostLikely", [](UndoPlanTest& t) { Edit(t, "A3", tf::kDurationMostLikely, "6"); }},
      {"ConstraintType", [](UndoPlanTest& t) { Edit(t, "A5", tf::kConstraintType, "Must start on"); }},
      {"TaskId", [](UndoPlanTest& t) { Edit(t, "A2", tf::kId, "b2"); }},
      {"Predecessors", [](UndoPlanTest& t) { Edit(t, "A8", tf::kPrecedingTasks, "A4;A7"); }},
      {"FillDown",
       [](UndoPlanTest& t) {
         auto paste = std::make_unique<CUndoTextPaste>(*t.plan);
         paste->SetDescription("fill down");
         {
           // The inner block ends the suspension before OnPlanDataChanged is called, so the three
           // edits are followed by one update of the plan.
           const TimeAnalysisSuspension suspension(t.plan->Context());
           for (const char* id : {"A2", "A3", "A5"}) EditInto(t, *paste, id, tf::kRemainingDuration, "7");
         }
         t.plan->OnPlanDataChanged(1, false);
         t.plan->AddUndo(std::move(paste));
       }},
      {"PasteAppendingTwoTasks",
       [](UndoPlanTest& t) {
         auto paste = std::make_unique<CUndoTextPaste>(*t.plan);
         const TimeAnalysisSuspension suspension(t.plan->Context());
         for (int i = 0; i < 2; ++i) {
           // The count is read again in each round, so the second task goes in below the first:
           // with n tasks at the start, the rows are n and n + 1.
           const int index = InsertTask(t, t.plan->GetTaskCount(), paste.get());
           EditInto(t, *paste, t.plan->GetTask(index)->ID, tf::kDescription, "pasted");
         }
         t.plan->AddUndo(std::move(paste));
       }},
      {"InsertTask", [](UndoPlanTest& t) { InsertTask(t, 2); }},
      {"EmptyRowEdit",
       [](UndoPlanTest& t) {
         CBrenmoDoc& plan = *t.plan;
         const SavedTaskNumbering numbering = SavedTaskNumbering::Save(plan);
         const int row = plan.GetTaskCount();
         const int index = plan.InsertNewTask(&t.view, row, true, &t.view, true, true);
         const std::string id = plan.GetTask(index)->ID;
         // One record covers both the new row and the text typed into it. It is given the old and
         // the new text directly, so it can be built before the field is set.
         auto record = std::make_unique<CUndoTextEditAddTask>(plan, &t.view, row, numbering, id, tf::kDescription,
                                                              "", "typed", false);
         plan.SetTaskField(index, tf::kDescription, plan.GetTask(index), "typed", false);
         plan.AddUndo(std::move(record));
       }},
      {"DeleteTasks3And5", [](UndoPlanTest& t) { DeleteTasks(t, {3, 5}); }},
      {"DeleteMonitor", [](UndoPlanTest& t) { DeleteTasks(t, {t.Index("M1")}); }},
      // A4 with its successors A5 and A8: links between deleted tasks, and
      // to tasks that stay on both sides of A4.
      {"DeleteTaskWithItsSuccessors", [](UndoPlanTest& t) { DeleteTasks(t, {3, 4, 7}); }},
      {"Dissolve", [](UndoPlanTest& t) { Dissolve(t, "A4"); }},
      // The quick-risk container over the selected tasks (written here with
      // duration risks: the setter does not take resource functions yet).
      {"QuickRisk",
       [](UndoPlanTest& t) {
         auto record = std::make_unique<CUndoRiskQuickRes>(*t.plan);
         {
           // As in FillDown, both edits are made under the suspension and the plan is told once
           // after it ends.
           const TimeAnalysisSuspension suspension(t.plan->Context());
           EditInto(t, *record, "A2", tf::kDurationFunction, "Triangle(1;2;3)");
           EditInto(t, *record, "A4", tf::kDurationFunction, "Triangle(2;5;9)");
         }
         t.plan->OnPlanDataChanged(1, false);
         t.plan->AddUndo(std::move(record));
       }},
      // The quick resource-risk dialog: A6's "_COST" risk is replaced by
      // one on R1, so its Undo remakes a deleted risk.
      {"QuickResourceRisk",
       [](UndoPlanTest& t) {
         auto record = std::make_unique<CUndoRiskQuickRes>(*t.plan);
         {
           const TimeAnalysisSuspension suspension(t.plan->Context());
           EditInto(t, *record, "A4", tf::kResourceFunctions, "R1[TRIANGLE(1;2;3)];R2[TRIANGLE(1;1;4)]");
           EditInto(t, *record, "A6", tf::kResourceFunctions, "R1[TRIANGLE(2;3;6)]");
         }
         t.plan->OnPlanDataChanged(1, false);
         t.plan->AddUndo(std::move(record));
       }},
      {"QuickLinkRisk",
       [](UndoPlanTest& t) {
         auto record = std::make_unique<CUndoRiskLinks>(*t.plan);
         // Read before Write replaces it. The edit is built by hand below from this text and the
         // new one.
         const std::string before = t.Text("A4", tf::kPrecedingTasks);
         t.Write("A4", tf::kPrecedingTasks, "A3");
         record->AddPredecessorEdit(
             std::make_unique<CUndoTextEdit>(*t.plan, "A4", tf::kPrecedingTasks, before, "A3", false));
         t.plan->AddUndo(std::move(record));
       }},
      {"AddRisk",
       [](UndoPlanTest& t) {
         t.Write("A1", tf::kDurationFunction, "Triangle(1;2;3)");
         // The risk exists only once the text above is written, so the record is built last, from
         // the risk that A1 now refers to.
         t.plan->AddUndo(std::make_unique<CUndoRiskAdd>(*t.plan, *t.plan->GetRisk(t.Task("A1").DurationRisk)));
       }},
      {"ModifyRiskText",
       [](UndoPlanTest& t) {
         CRisk& risk = *t.plan->GetRisk(t.Task("A3").DurationRisk);
         // Taken while the risk still has its old distribution. The record is made after the
         // change and could not get this text from the risk any more.
         const std::string before = FormatDistribution(risk);
         ASSERT_TRUE(SetFromText(risk, "Triangle(3;5;9)", false));
         t.plan->AddUndo(std::make_unique<CUndoRiskModify>(*t.plan, risk, before));
       }},
      {"ToggleRiskOn",
       [](UndoPlanTest& t) {
         CRisk& risk = *t.plan->GetRisk(t.Task("A6").DurationRisk);
         // Turns 0 into 1 and any other value into 0, so the flag changes whatever it was before.
         risk.m_bRiskOn = risk.m_bRiskOn != 0 ? 0 : 1;
         t.plan->AddUndo(std::make_unique<CUndoRiskModify>(*t.plan, risk));
       }},
      {"Stretch",
       [](UndoPlanTest& t) {
         // The record takes the old values here, so it must be built before the duration changes.
         // SaveAfterValues comes after OnPlanDataChanged, so it sees the values which that call
         // leaves.
         auto record = std::make_unique<CUndoStretch>(*t.plan, "A1");
         t.Task("A1").RemainingDuration += 3;
         t.plan->OnPlanDataChanged(1, false);
         record->SaveAfterValues();
         // A failed ASSERT returns from this function before AddUndo, so no step is left in the
         // history.
         ASSERT_TRUE(record->HasChanged());
         t.plan->AddUndo(std::move(record));
       }},
      {"Move",
       [](UndoPlanTest& t) {
         auto record = std::make_unique<CUndoTaskMove>(*t.plan, "A2");
         // Set relative to the current start, so the task is asked to move by two whatever its
         // date is.
         t.Task("A2").NudgeDate = t.Task("A2").Start + 2;
         t.plan->OnPlanDataChanged(1, false);
         record->SaveAfterValues();
         ASSERT_TRUE(record->HasChanged());
         t.plan->AddUndo(std::move(record));
       }},
      {"IndividualStyles",
       [](UndoPlanTest& t) {
         auto record = std::make_unique<CUndoMultipleIndivTaskStyles>(*t.plan, &t.view);
         // The part for task 1 is added before the style is changed, so it holds the old one.
         record->Add(std::make_unique<CUndoModifyIndivTaskStyles>(*t.plan, &t.view, 1));
         TaskIndividualStyle style = t.plan->GetTask(1)->GetIndividualStyle();
         style.FontStyle = 3;
         // The style was changed in a local copy, so it has to be written back, and SaveAfterState
         // must follow this.
         t.plan->GetTask(1)->SetIndividualStyle(style);
         record->SaveAfterState();
         t.plan->AddUndo(std::move(record));
       }},
      {"PasteTasks",
       [](UndoPlanTest& t) {
         CBrenmoDoc& plan = *t.plan;
         // Pasted tasks keep the IDs they were copied with: no new number.
         const SavedTaskNumbering numbering = SavedTaskNumbering::Save(plan);
         const int index = plan.AppendNewTask(true);
         numbering.Restore(plan);
         plan.GetTask(index)->ID = "P1";
         // The ID was written straight into the task, so the index from IDs to tasks is out of
         // date. It is dropped before the link to A8 is set and the task is looked up by ID.
         plan.GetRecords().InvalidateTaskIdIndex();
         plan.GetTask(index)->Calendar = 0;
         plan.SetTaskField(index, tf::kPrecedingTasks, plan.GetTask(index), "A8", false);
         // Built last, when the task already has its ID, calendar and link, so that a Redo can
         // bring back the finished task.
         auto record = std::make_unique<CUndoMultipleTaskPaste>(plan);
         record->AddTask(std::make_unique<CUndoTaskPaste>(plan, index));
         plan.OnPlanDataChanged(1, false);
         plan.AddUndo(std::move(record));
       }},
  };
}

inline void Run(UndoPlanTest& t, const std::string& name) {
  for (const UndoCommand& command : All())
    if (name == command.name) return command.run(t);
  // Marks the test as failed without stopping it, so the caller goes on with no step added.
  ADD_FAILURE() << "no command " << name;
}

}  // namespace undo_commands

}  // namespace quel
