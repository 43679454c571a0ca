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
  void FillRiskRow(int row, CQualitativeRisk* risk);
  // Sorts the risk rows by the stored values of the column.
  virtual bool SortByColumn(int column, bool ascending) = 0;
  virtual void OnFocusCell(int row, int column) = 0;

 protected:
  // The grid's edits, ticks and edit starts reach the hooks below.
  explicit QuantRiskGrid(CRiskRegisterQnt& page);
  ~QuantRiskGrid() = default;
  virtual void FillCells(int row, CQualitativeRisk& risk) = 0;
  virtual bool OnValidate(int row, int column, const std::string& text) = 0;
  virtual void OnCheckChanged(int row, int column, bool checked) = 0;
  virtual void OnBeginEdit(int row, int column) = 0;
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
  bool IsRiskIdUnique(std::string_view text, int row) const;
  // The blank row stays last.
  bool SortByColumn(int column, bool ascending) override;
  // The focus moved to the cell: the T/O cell becomes a list.
  void OnFocusCell(int row, int column) override;

 private:
  void FillCells(int row, CQualitativeRisk& risk) override;
  bool OnValidate(int row, int column, const std::string& text) override;
  void OnCheckChanged(int row, int column, bool checked) override;
  void OnBeginEdit(int row, int column) override;
  bool DeleteSelectedRisks(int row);
  void SetProbability(CQualitativeRisk& risk, const std::string& text);
  void SetImpactedTasks(CQualitativeRisk& risk, const std::string& text);
};

class CGridTaskRisks final : public QuantRiskGrid {
 public:
  explicit CGridTaskRisks(CRiskRegisterQnt& page);

  void Reset(int rows, int plan);
  void ClearTicks();
  void TickRisk(const CQualitativeRisk* risk, bool ticked);
  bool IsRiskTicked(const CQualitativeRisk* risk) const;
  void SelectRiskRow(const CQualitativeRisk* risk);
  bool SortByColumn(int column, bool ascending) override;
  void OnFocusCell(int row, int column) override;

 private:
  void FillCells(int row, CQualitativeRisk& risk) override;
  bool OnValidate(int row, int column, const std::string& text) override;
  void OnCheckChanged(int row, int column, bool checked) override;
  void OnBeginEdit(int row, int column) override;
};

}  // namespace quel
