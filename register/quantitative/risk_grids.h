#pragma once
// The Quantitative page's two grids of risks. CGridQuantRisks (Risk View)
// lists the quantifiable open risks for editing and ends with a blank row
// that creates a risk when typed into; CGridTaskRisks (Task View) lists the
// same risks with a tick for those that impact the selected task.
#include <string>
#include <string_view>
#include <vector>

#include "register/quantitative/quantitative_grid.h"

namespace quel {

class CQualitativeRisk;

// A grid whose rows below the headings each hold one risk.
class QuantRiskGrid : public QuantGrid {
 public:
  CQualitativeRisk* GetRowRisk(int row) const;
  int FindRiskRow(const CQualitativeRisk* risk) const;
  CQualitativeRisk* GetFocusRisk() const { return GetRowRisk(FocusRow()); }

 protected:
  using QuantGrid::QuantGrid;
  ~QuantRiskGrid() = default;
  // The risk's ID, type, title and Quantified tick from the column on.
  void FillRiskCells(int row, int first, const CQualitativeRisk& risk);

  std::vector<CQualitativeRisk*> rowRisks_;
};

class CGridQuantRisks final : public QuantRiskGrid {
 public:
  explicit CGridQuantRisks(CRiskRegisterQnt& page);

  // The headings of the plan's columns (6 on plan 0, 8 on plan 1), the two
  // heading rows and the blank row.
  void Reset(int plan);
  int BlankRow() const { return cells_.RowCount() - 1; }
  // A row for the risk before the blank row; its index.
  int AppendRiskRow(CQualitativeRisk* risk);
  void DeleteRiskRow(int row);
  void FillRiskRow(int row, CQualitativeRisk* risk);
  bool IsRiskIdUnique(std::string_view text, int row) const;
  // Sorts the risk rows by the stored values of the column; the blank row
  // stays last.
  bool SortByColumn(int column, bool ascending);
  // The focus moved to the cell: the T/O cell becomes a list.
  void OnFocusCell(int row, int column);

 private:
  bool OnValidate(int row, int column, const std::string& text);
  void OnCheckChanged(int row, int column, bool checked);
  void OnBeginEdit(int row, int column);
  bool DeleteSelectedRisks(int row);
  void SetProbability(CQualitativeRisk& risk, const std::string& text);
  void SetImpactedTasks(CQualitativeRisk& risk, const std::string& text);
};

class CGridTaskRisks final : public QuantRiskGrid {
 public:
  explicit CGridTaskRisks(CRiskRegisterQnt& page);

  void Reset(int rows, int plan);
  void FillRiskRow(int row, CQualitativeRisk* risk);
  void ClearTicks();
  void TickRisk(const CQualitativeRisk* risk, bool ticked);
  bool IsRiskTicked(const CQualitativeRisk* risk) const;
  void SelectRiskRow(const CQualitativeRisk* risk);
  bool SortByColumn(int column, bool ascending);
  void OnFocusCell(int row, int column);

 private:
  bool OnValidate(int row, int column, const std::string& text);
  void OnCheckChanged(int row, int column, bool checked);
  void OnBeginEdit(int row, int column);
};

}  // namespace quel
