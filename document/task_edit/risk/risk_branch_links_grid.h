#pragma once
// The percentage grid of the probabilistic branch and links pages: one row
// per branch target or preceding link between a title row and a totals row.
// It reads what the user types as a strict percentage (0 to 100, "%"
// allowed), applies it to the row's entry while the editor is still open,
// and tells its page through deferred calls so that the totals follow every
// keystroke.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CRisk;
class IDeferredCalls;

enum class ProbabilityGridNotice {
  // A percentage was applied: the totals row is to be written again.
  Percent,
  // An edit of a cell ended with a changed risk: the page records it.
  Commit,
};

// Row data of a row that stands for no entry (a fixed branch target).
inline constexpr std::int64_t kNoEntryRow = -1;

class CRiskBranchAndLinksGrid {
 public:
  using NoticeHandler = std::function<void(ProbabilityGridNotice)>;
  CRiskBranchAndLinksGrid(IDeferredCalls& calls, NoticeHandler handler);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  // The risk whose entries the rows stand for (their position in its link
  // or task-existence list is the row data); null: nothing is applied.
  void SetRisk(CRisk* risk);
  CRisk* GetRisk() const { return risk_; }

  // A cell's own tip, shown in place of its text; empty for none.
  void SetTipText(int row, int column, std::string tip);
  std::string TipText(int row, int column) const;
  void ClearTips() { tips_.clear(); }

  void FocusCell(int row, int column);
  // A character typed at the focus cell, before the editor opens with it.
  void CharTyped(std::string_view character);
  // The in-place editor's whole text after each change.
  void EditorTextChanged(std::string_view text);
  // The editor closed without a commit (Escape): the entry takes the value
  // the cell shows again.
  void EditCancelled();

  // The risk's text before the change being made; empty when none is.
  const std::optional<std::string>& BeforeText() const { return before_; }
  void ForgetBeforeText() { before_.reset(); }

 private:
  bool AcceptEdit(int row, int column, const std::string& text);
  // The end of an edit: the entry follows the cell's text, and a change of
  // the risk is handed to the page.
  void FinishEdit(int row, int column);
  // The entry of the row gets the percentage.
  void SetEntry(int row, double percent);
  void Post(ProbabilityGridNotice notice);

  GridCellModel cells_;
  IDeferredCalls& calls_;
  NoticeHandler handler_;
  CRisk* risk_ = nullptr;
  std::map<std::pair<int, int>, std::string> tips_;
  std::optional<std::string> before_;
  // The cell's text as the current edit began.
  std::string editStartText_;
};

// A percentage as the grid reads it: every "%" removed, then the whole text
// a number of the plan (strict), between 0 and 100.
bool ReadGridPercent(const CRisk& risk, std::string_view text, double& percent);

}  // namespace quel
