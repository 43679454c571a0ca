/*
 * Copies each task's permutable link entries into runs, each with a permutation of indexes into
 * its copy. Next and Shuffle change only those permutations; the records change when Apply writes
 * them out.
 */
#include "tests/scheduling/analysis/link_entry_orders.h"

#include <algorithm>
#include <numeric>

namespace quel {

EntryOrders::EntryOrders(const PlanRecords& records) {
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    // The entries that close a list: kind 7 the predecessors, kind 4 the
    // successors.
    const auto split = [&](int first, int count, std::int32_t closing) {
      // Scans from the back, so five entries ending in two closing ones split into runs of three
      // and two.
      int open = count;
      while (open > 0 && records.GetLink(first + open - 1)->Kind == closing) --open;
      AddRun(records, first, open);
      AddRun(records, first + open, count - open);
    };
    split(task.FirstLink, task.PredecessorCount, kLinkChildEntry);
    split(task.FirstLink + task.PredecessorCount, task.SuccessorCount, kLinkParentEntry);
  }
}

void EntryOrders::AddRun(const PlanRecords& records, int first, int count) {
  if (count < 2) return;
  Run run;
  run.first = first;
  for (int i = 0; i < count; ++i) run.entries.push_back(*records.GetLink(first + i));
  run.order.resize(static_cast<std::size_t>(count));
  std::iota(run.order.begin(), run.order.end(), 0);
  runs_.push_back(std::move(run));
}

void EntryOrders::Apply(PlanRecords& records) const {
  // Reads the saved copies, never the records being overwritten, so repeated calls don't compound;
  // the link positions must still be those seen at construction.
  for (const Run& run : runs_)
    for (std::size_t i = 0; i < run.order.size(); ++i)
      *records.GetLink(run.first + static_cast<int>(i)) = run.entries[static_cast<std::size_t>(run.order[i])];
}

bool EntryOrders::Next() {
  // An odometer of permutations: a run that wraps round carries to the next.
  for (Run& run : runs_)
    if (std::next_permutation(run.order.begin(), run.order.end())) return true;
  // Every run has wrapped to ascending order: runs of two and three entries give 2 * 6 = 12
  // combinations, so the twelfth call from the start lands here.
  return false;
}

void EntryOrders::Shuffle(std::mt19937& random) {
  for (Run& run : runs_) std::shuffle(run.order.begin(), run.order.end(), random);
}

}  // namespace quel
