#pragma once
// A sort specification's order kept from one levelling cycle to the next.
// Each listed task's sort record is noted; a later order takes out only the
// tasks whose records changed, and those listed anew, and merges them back
// at their places, ties in task order as the whole sort breaks them. The
// outline (levels and parents) is read once per run: levelling does not
// change it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/sorting/sort_engine.h"

namespace quel {

class CSortSpec;

class KeptSortOrder {
 public:
  KeptSortOrder();
  ~KeptSortOrder();
  KeptSortOrder(const KeptSortOrder&) = delete;
  KeptSortOrder& operator=(const KeptSortOrder&) = delete;

  // The order CSortEngine::Sort gives the tasks (in task order, as many as
  // `ordered` holds). With `restart` the kept order is dropped and the tasks
  // sorted afresh (the plan may have changed in any way since). Otherwise
  // `changed`, when given, names every task whose values may have changed
  // since the last call (tasks listed now but not then aside); without it
  // any listed task may have.
  void Order(const SortPlanAccess& plan, const CSortSpec& spec, std::span<const int> tasks, bool restart,
             const std::span<const std::int32_t>* changed, std::span<int> ordered);

  // The tasks taken out and put back by the last mended order (for checks).
  int GetMovedCount() const { return moved_; }

 private:
  bool Start(const SortPlanAccess& plan, const CSortSpec& spec, std::span<const int> tasks);
  bool Mend(std::span<const int> tasks, const std::span<const std::int32_t>* changed);
  // Packs the task's record into its words (into `words`); false when a
  // text does not fit.
  bool PackInto(int task, std::uint64_t* words);
  bool Before(int a, int b) const;
  std::uint64_t* KeyOf(int task) { return keys_.data() + static_cast<std::size_t>(task) * words_; }
  const std::uint64_t* KeyOf(int task) const { return keys_.data() + static_cast<std::size_t>(task) * words_; }
  // Orders the tasks (gathered in task order) by their keys, ties in task order.
  void SortByKeys(std::vector<int>& tasks);
  void Emit(std::span<int> ordered) const;

  std::unique_ptr<CSortKeyPacker> packer_;
  std::size_t width_ = 0;  // bytes of a packed record
  std::size_t words_ = 0;  // 64-bit words of a key
  int taskCount_ = 0;
  // Each task's record as big-endian words, by task index (current for the
  // tasks in rows_): words compared in turn order as the bytes do.
  std::vector<std::uint64_t> keys_;
  // Per task: 0 not in rows_, 1 in rows_, 2 in rows_ with a changed record.
  std::vector<std::uint8_t> state_;
  // The listed tasks in record order, before the outline is applied.
  std::vector<int> rows_;
  // The outline, when the order follows it and the plan has one.
  bool byOutline_ = false;
  std::vector<int> levels_;
  std::vector<int> parents_;
  // Scratch kept between calls.
  std::vector<std::uint32_t> listedStamp_;
  std::uint32_t stamp_ = 0;
  std::vector<int> fresh_;
  std::vector<int> merged_;
  std::vector<std::uint8_t> record_;
  std::vector<std::uint64_t> key_;
  int moved_ = 0;
};

}  // namespace quel
