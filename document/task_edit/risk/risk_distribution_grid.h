#pragma once
// The distribution grid of the risk pages: a GridCellModel owner that edits
// one risk as the user types, and tells its page through deferred calls, so
// that the page reacts after the grid has finished its own handling.
#include <functional>
#include <string>
#include <string_view>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CRisk;
class IDeferredCalls;
class IPrompt;

enum class RiskGridNotice { Snapshot, Preview, Commit, TypeChanged };

class CRiskDistributionGrid {
 public:
  using NoticeHandler = std::function<void(RiskGridNotice)>;
  CRiskDistributionGrid(IDeferredCalls& calls, NoticeHandler handler);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  // The risk the grid edits; null: every edit is accepted and ignored.
  void SetRisk(CRisk* risk) { risk_ = risk; }
  CRisk* GetRisk() const { return risk_; }

  // The focus moved to the cell: the type cell becomes a drop-down, and
  // entering a cell the user may change takes a snapshot.
  void FocusCell(int row, int column);
  // A character typed at the focus cell (the editor opens on it).
  void CharTyped(std::string_view character, bool control);
  // The in-place editor's whole text after each change.
  void EditorTextChanged(std::string_view text);
  // A type picked in the drop-down before the edit ends.
  void TypeSelected(std::string_view name);

  // The risk's text form built from the point rows, with `pending` in place
  // of the cell (row, column) when that is a point cell.
  std::string PointRowsText(std::string_view pending = {}, int row = -1, int column = -1) const;

  // The point buttons. Insert copies the focus row above it; Delete removes
  // it (never the minimum or maximum row). Both set the risk from the rows.
  void InsertPoint();
  void DeletePoint(IPrompt& prompt);

 private:
  bool AcceptEdit(int row, int column, const std::string& text);
  void ApplyPending(std::string_view text, int row, int column);
  void Post(RiskGridNotice notice);
  void Refill();

  GridCellModel cells_;
  IDeferredCalls& calls_;
  NoticeHandler handler_;
  CRisk* risk_ = nullptr;
  // The risk at the last focus change: an edit that ends on another risk is
  // refused.
  CRisk* focusRisk_ = nullptr;
};

// The type of a distribution name (any case); Triangle for an unknown name.
int DistributionTypeOfName(std::string_view name);

}  // namespace quel
