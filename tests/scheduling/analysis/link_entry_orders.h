#pragma once
// The orders a plan's link table may keep each task's entries in: within a
// task's predecessor list, and within its successor list, the logic entries
// and the entry naming its own parent come in any order, and a summary's
// entries naming its children close the list in any order. EntryOrders
// steps through every combination of these orders, or draws one at random,
// and writes it into the records.
#include <cstddef>
#include <random>
#include <vector>

#include "model/records/plan_records.h"

namespace quel {

class EntryOrders {
 public:
  // The runs of the records as they are now.
  explicit EntryOrders(const PlanRecords& records);

  // Writes the present combination into the records.
  void Apply(PlanRecords& records) const;
  // Steps to the next combination; false (and back to the first) after the
  // last one.
  bool Next();
  // A combination drawn at random.
  void Shuffle(std::mt19937& random);

 private:
  struct Run {
    int first = 0;
    std::vector<CLink> entries;  // as the records held them
    std::vector<int> order;      // the present permutation of `entries`
  };
  void AddRun(const PlanRecords& records, int first, int count);
  std::vector<Run> runs_;
};

}  // namespace quel
