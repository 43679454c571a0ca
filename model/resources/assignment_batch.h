#pragma once
// Many assignments recorded at once. Inserting them one at a time moves
// every later assignment record and every later block start for each one,
// which is quadratic on a large plan. A batch checks each assignment as
// PlanResources::InsertAssignment would at its turn, keeps the accepted
// ones aside and writes them into the assignment table in one pass on
// Commit, so the table, the block starts and the counts end exactly as the
// one-by-one calls would leave them.
//
// Between the calls and Commit the assignment table is not yet changed. A
// table whose blocks overlap or reach outside it (a damaged plan) is
// changed one assignment at a time, as before. Tasks may be appended while
// a batch is open; nothing else may change the assignment table or the
// tasks' blocks until Commit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records/assignment_record.h"

namespace quel {

class PlanRecords;
class PlanResources;

// How a batch places its records: in one pass, or each as it comes (what a
// damaged table gets; also the reference the one pass must equal).
enum class AssignmentPlacement { OnePass, OneByOne };

class AssignmentBatch {
 public:
  AssignmentBatch(PlanRecords& records, PlanResources& resources,
                  AssignmentPlacement placement = AssignmentPlacement::OnePass);
  AssignmentBatch(const AssignmentBatch&) = delete;
  AssignmentBatch& operator=(const AssignmentBatch&) = delete;
  // Commits what is still pending.
  ~AssignmentBatch();

  // As PlanResources::InsertAssignment at this point of the batch: the
  // record goes to the end of the task's group (kAssignmentGroupResources
  // or kAssignmentGroupSummary); false, and nothing kept, for a bad task or
  // group or a full table.
  bool InsertAssignment(int task, const CAssignment& assignment, int group);
  // Makes room for about this many more records over this many tasks, so a
  // caller that knows the size of what comes (a file read) spares the
  // batch growing its lists step by step. Changes nothing the batch records.
  void Reserve(std::size_t assignments, std::size_t tasks);
  // Writes the pending records into the assignment table.
  void Commit();

 private:
  // A task's block as the batch found it.
  struct TouchedBlock {
    bool touched = false;
    bool hadRecords = false;  // non-empty before the batch
    // Order among the blocks this batch started in empty tasks.
    std::int64_t createdOrder = -1;
    int rank = 0;  // place among the touched blocks at Commit
  };
  struct Pending {
    int task;
    int group;
    CAssignment assignment;
  };

  // False when the batch must hand this record to the plan directly.
  bool KeepsBatching(int task);
  TouchedBlock& Touch(int task);

  PlanRecords& records_;
  PlanResources& resources_;
  // False: every record goes straight in (damaged table, or asked for).
  bool batched_ = false;
  int tasksAtStart_ = 0;  // tasks whose blocks were checked
  std::int64_t creations_ = 0;
  // By task index; grown as tasks are touched.
  std::vector<TouchedBlock> touched_;
  std::vector<int> touchedTasks_;
  // In the order the records came.
  std::vector<Pending> pending_;
};

}  // namespace quel
