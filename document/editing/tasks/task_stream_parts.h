#pragma once
// What the task stream takes of a set of tasks in their own plan: each
// record with its blocks cleared and the stream's counts, its successor
// links into the set by position, its assignments, the risks it carries in
// stream order and its splits text; and the branch entries that lead to the
// set's tasks. The writer stores these parts; the direct copy hands them to
// another plan as the reader would have made them.
#include <array>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"

namespace quel {

class CBrenmoDoc;
class CRisk;
class PlanRecords;

struct StreamTaskParts {
  // The task in its plan: its record goes into the stream through
  // TaskStreamSelection::ClearBlocks.
  const CTask* task = nullptr;
  // Successor links to tasks of the set, Task holding the linked position.
  std::vector<CLink> links;
  // The task's own assignments, then its summary assignments.
  std::vector<const CAssignment*> assignments;
  // Risk indexes: the record's set slots in slot order, then those of the
  // assignments that have one, in assignment order.
  std::vector<int> taskRisks;
  std::vector<int> assignmentRisks;
  std::string splits;
};

class TaskStreamSelection {
 public:
  TaskStreamSelection(CBrenmoDoc& document, std::span<const int> set, bool allLinks);

  // For each task and each predecessor with a branch risk: the risk's
  // entries that lead to the task (successor position, predecessor
  // position or ID, in-set flag, probability).
  std::vector<std::array<std::string, 4>> BranchEntries() const;
  // The parts of the task at `position` of the set.
  void TakeTask(std::size_t position, StreamTaskParts& parts) const;
  // A copy of the task's record as the stream holds it: link, assignment and
  // split blocks at 0, the successor count that of the parts' links, without
  // all links no link or branch risk, and an ignored task no longer ignored,
  // with the duration and nudge it kept aside (the record has no room for
  // them, and a pasted task is never ignored).
  void ClearBlocks(const StreamTaskParts& parts, CTask& record) const;
  std::string ResourceIdOf(const CAssignment& assignment) const;
  // The risk as the stream stores it: a slot naming no risk still takes its
  // place, as an empty risk; the "same as" parent travels by description.
  CRisk StreamedRisk(int index) const;

 private:
  int PositionOf(int task) const;

  CBrenmoDoc& document_;
  PlanRecords& records_;
  std::span<const int> set_;
  bool allLinks_;
  std::unordered_map<int, int> positions_;
};

// Whether the links of the task at position `k` of `n` are ones a paste can
// take: logic kinds and parent entries to other tasks of the set, each child
// after its parent and under one parent only (`hasParent` marks the children
// seen so far).
bool AcceptStreamedLinks(std::span<const CLink> links, int k, int n, std::vector<char>& hasParent);

}  // namespace quel
