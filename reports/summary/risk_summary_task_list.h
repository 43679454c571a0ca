#pragma once
// A task list of the summary risk report dialog: the rows of its input or
// output grid and the task list document the plan keeps of them
// (<RiskOutput><Tasks><Task><ID/>[<Checks>…</Checks>]</Task>…</Tasks></RiskOutput>).
// The output list carries four graph choices per task.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

enum SummaryTaskGraph : int {
  kSummaryGraphFinish = 0,
  kSummaryGraphCost,
  kSummaryGraphDurSen,
  kSummaryGraphCostSen,
  kSummaryGraphCount
};

struct SummaryTaskRow {
  std::string id;
  std::array<bool, kSummaryGraphCount> graphs{true, true, true, true};
};

class RiskSummaryTaskList {
 public:
  explicit RiskSummaryTaskList(bool withGraphs) : withGraphs_(withGraphs) {}

  bool WithGraphs() const { return withGraphs_; }
  const std::vector<SummaryTaskRow>& Rows() const { return rows_; }
  void SetGraph(std::size_t row, int graph, bool wanted);

  // One row per stored task that the plan holds, in stored order. A text
  // that is not XML (or has no root) gives no rows. A missing choice, or
  // any value but "1", reads as not wanted.
  void FillFromDocument(std::string_view text, const std::vector<std::string>& planIds);
  // The rows as a task list document.
  std::string WriteDocument() const;
  // Rows of tasks still picked keep their place and choices; newly picked
  // tasks follow in the given order with every graph wanted; rows of tasks
  // no longer picked go. IDs are compared as texts.
  void SyncDocument(const std::vector<std::string>& picked);

 private:
  bool withGraphs_;
  std::vector<SummaryTaskRow> rows_;
};

// The picker's chosen IDs as the dialog keeps them: last chosen first, IDs
// the plan lacks dropped.
std::vector<std::string> PickedSummaryTasks(const std::vector<std::string>& chosen,
                                            const std::vector<std::string>& planIds);

}  // namespace quel
