#pragma once
// The two halves of every link of a plan. A link is stored on both of its
// tasks (a successor entry on the task before, a predecessor entry on the
// task after, same kind); switching a link off during a risk iteration
// writes both. The plan's network does not change during a run, so each
// half's twin is found once before the first iteration and then read in
// constant time.
#include <cstdint>
#include <vector>

namespace quel {

class PlanRecords;

class LinkTwinTable {
 public:
  // Pairs the halves of the records' link table: a predecessor entry of task
  // t naming o with kind k pairs with the first unpaired successor entry of o
  // naming t with kind k. Halves without such a partner (damaged data), and
  // blocks outside the link table, stay unpaired.
  void Build(const PlanRecords& records);

  // The index of the other half of link record `link`; -1 when it has none
  // or the index is outside the table.
  int Twin(int link) const {
    return link >= 0 && static_cast<std::size_t>(link) < twins_.size() ? twins_[static_cast<std::size_t>(link)] : -1;
  }
  int LinkCount() const { return static_cast<int>(twins_.size()); }
  bool operator==(const LinkTwinTable&) const = default;

 private:
  std::vector<std::int32_t> twins_;
};

}  // namespace quel
