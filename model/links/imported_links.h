#pragma once
// The bulk path for importers: instead of adding links one at a time (each
// half moving every later record of the link table), an importer that has
// appended all its tasks stages every link half and then has them placed
// at once, each record written once, every task's block in one piece:
// predecessor entries first (child entries last among them), then successor
// entries (parent entries last among them).
#include <cstdint>

#include "model/records/chunked_table.h"

namespace quel {

class PlanRecords;

class ImportedLinkStaging {
 public:
  static constexpr int kHalvesPerChunk = 2048;

  // One staged half.
  struct StagedHalf {
    std::int32_t task = 0;
    std::int32_t lag = 0;
    std::int32_t otherTask = 0;
    std::int32_t kind = 0;
    double lagPercent = 0.0;
  };
  using StagingTable = ChunkedTable<StagedHalf, kHalvesPerChunk>;

  // Stages a half of `task`: on its successor list (successorSide) or its
  // predecessor list, naming otherTask. False, with nothing staged, when
  // either index names no task of the plan or both name the same task.
  bool Add(const PlanRecords& records, int task, int otherTask, std::int32_t lag, std::int32_t kind,
           bool successorSide, double lagPercent);
  // Places every staged half into the link table, which must be empty: each
  // task's block starts after the blocks of the tasks before it; records
  // are the plan's default link with the staged lag, other task, kind and
  // percentage (percentage lag type when the percentage is not 0). Every
  // task's counts are recounted and FirstLink is set for each task that got
  // a half. With placeHierarchy false, child entries of predecessor lists
  // and parent entries of successor lists are dropped. The staging is
  // emptied either way. False, with the link table unchanged, when it was
  // not empty or a staged half names a task that no longer exists.
  bool Finish(PlanRecords& records, bool placeHierarchy);

  int GetStagedCount() const { return predecessors_.Count() + successors_.Count(); }
  const StagingTable& Predecessors() const { return predecessors_; }
  const StagingTable& Successors() const { return successors_; }
  void Clear();

 private:
  StagingTable predecessors_;
  StagingTable successors_;
};

}  // namespace quel
