#pragma once
// The correlations grid: one row per partner of the shown risk with the
// rank coefficient in percent. A coefficient is stored in both risks the
// moment it is typed; the owner hears of it through deferred calls, after
// the grid has finished its own handling.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CRisk;
class IDeferredCalls;
class PlanNumberFormat;

enum class CorrelationGridNotice {
  Typing,   // a coefficient is being typed
  Changed,  // an edit was accepted, or the focus moved to a partner's row
  Refilled, // the rows were built again after an accepted edit
};

// A typed coefficient: a percentage when the text holds "%" or the number
// lies outside [-1, 1], else the coefficient itself; false when the text
// does not start with a number.
bool ReadCorrelationCoefficient(std::string_view text, double& coefficient);

class CRiskCorrelationsGrid {
 public:
  using NoticeHandler = std::function<void(CorrelationGridNotice)>;
  // `numbers` formats the coefficients; it must outlive the grid.
  CRiskCorrelationsGrid(IDeferredCalls& calls, const PlanNumberFormat& numbers, NoticeHandler handler);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  // The risks partners are looked up in (the owner's working copies).
  void SetPartners(const std::vector<CRisk*>& partners);
  CRisk* GetRisk() const { return risk_; }

  // Rebuilds the rows for the risk (null: the header row only); with
  // `widths`, column 0 gets 250 pixels and both widen to `gridWidth`.
  void Fill(CRisk* risk, bool widths = false, int gridWidth = 0);
  // Applies a typed coefficient to the row's partner (column 1 only).
  bool SetCoefficientFromText(std::string_view text, int row, int column);
  // The first partner whose key equals the text; null when none.
  CRisk* FindRiskByKey(std::string_view key) const;
  // The partner of the focus row, else of the first data row; null when
  // there is no data row.
  CRisk* GetSelectedCorrelToRisk() const;
  CRisk* GetSelectedPartner() const { return selectedPartner_; }
  // The partner of a data row; null for the header.
  CRisk* PartnerOfRow(int row) const;

  // The focus moved to the cell.
  void FocusCell(int row, int column);
  // A character typed at the focus cell while no editor is open.
  void CharTyped(std::string_view character, bool control);
  // The in-place editor's whole text after each change.
  void EditorTextChanged(std::string_view text);

 private:
  bool AcceptEdit(int row, int column, const std::string& text);
  void Post(CorrelationGridNotice notice);

  GridCellModel cells_;
  IDeferredCalls& calls_;
  const PlanNumberFormat& numbers_;
  NoticeHandler handler_;
  CRisk* risk_ = nullptr;
  CRisk* selectedPartner_ = nullptr;
  std::vector<CRisk*> rowPartners_;
  std::unordered_map<std::string, CRisk*> byKey_;
  bool hasPartners_ = false;
};

}  // namespace quel
