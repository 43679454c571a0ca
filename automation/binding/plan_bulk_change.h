#pragma once
// A bulk change of one plan through its automation objects, for a module
// that builds a whole plan call by call (an importer adding, linking,
// nesting and renaming every task). Without it each such call brings the
// whole plan up to date again: the link ends after every field written,
// the outline levels, the loop check and the link ends after every move in
// the summary tree, the ID index after every rename, the risk list after
// every deleted risk, so building a plan costs time in the square of its
// size.
//
// While one is open the summary tree runs the whole-plan steps of its moves
// once, at the end, the plan brings every task's link ends up to date only
// before a time analysis or a save, and renamed tasks leave the ID texts of
// the risk entries to be cached once (SummaryHierarchy::BeginBulkChange).
// Deleted risks are only noted (PlanRiskList::HoldDeletions) and go
// together at the end, so a task keeps naming its deleted risk until then.
// The plan ends as the same calls one by one leave it. Tasks must not be
// inserted before others or deleted while it is open.
//
// Defined beside the task wrapper's moves in the tree, which the program
// always carries, so that a module loaded by the program finds it.
#include <memory>

namespace quel {

class Dispatch;

class PlanBulkChange {
 public:
  // `plan` is a plan's automation object; for any other object, or a plan
  // closed since, the bulk change does nothing.
  explicit PlanBulkChange(Dispatch& plan);
  ~PlanBulkChange();
  PlanBulkChange(const PlanBulkChange&) = delete;
  PlanBulkChange& operator=(const PlanBulkChange&) = delete;

 private:
  struct Open;
  std::unique_ptr<Open> open_;
};

}  // namespace quel
