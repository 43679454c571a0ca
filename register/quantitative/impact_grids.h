#pragma once
// The Quantitative page's two grids of impacts on the active risk plan:
// CGridRisksImpacts (Risk View) lists the active risk's impacts, one row per
// task; CGridTaskImpacts (Task View) lists the impacts on the selected task,
// one row per risk. Rows name their impact by risk and position, so they
// are filled again whenever an impact list changes.
#include <string>
#include <vector>

#include "register/quantitative/quantitative_grid.h"

namespace quel {

class CQualitativeRisk;
class CRiskImpact;
struct RiskRegisterContext;

// Writes the shape, minimum, most likely and maximum cells of an impact
// from `firstColumn`: the schedule block or the cost block. Values the
// shape does not use are cleared; every value cell is read-only unless the
// risk is quantified, cleared ones always.
void FillImpactCells(GridCellModel& cells, const CRiskImpact& impact, int row, int firstColumn, bool quantified,
                     bool schedule, const RiskRegisterContext& context);
// The five shape names in the order of the shape list.
std::vector<std::string> ImpactShapeChoices();

struct QuantImpactRow {
  CQualitativeRisk* risk = nullptr;
  int index = -1;
};

// What both impact grids share: their rows, their value edits and the
// copy of an Accept risk's values to its post-mitigation impact.
class QuantImpactGrid : public QuantGrid {
 public:
  CRiskImpact* GetRowImpact(int row) const;
  CQualitativeRisk* GetRowRisk(int row) const;
  int ImpactRowCount() const { return static_cast<int>(rows_.size()); }
  // Sets the group heading texts of the schedule and cost blocks.
  void SetGroupHeadings(const std::string& schedule, const std::string& cost);

 protected:
  using QuantGrid::QuantGrid;
  ~QuantImpactGrid() = default;
  void ResetRows();
  int AppendRow(CQualitativeRisk* risk, int index);
  // A shape, duration or cost edit of the block starting at `first`.
  void EditBlock(CRiskImpact& impact, int row, int first, int column, const std::string& text, bool schedule);
  // After every accepted edit: an Accept risk's post impact follows, the
  // risk's scores follow its quantities.
  void AfterImpactEdit(CQualitativeRisk* risk);
  bool SortRows(int column, bool ascending);
  virtual void FillRow(int row) = 0;
  // The sort keys of a column; -1 means text.
  virtual int NumericBlockStart() const = 0;
  int scheduleGroupColumn_ = 0;
  int costGroupColumn_ = 0;

  std::vector<QuantImpactRow> rows_;
};

class CGridRisksImpacts final : public QuantImpactGrid {
 public:
  explicit CGridRisksImpacts(CRiskRegisterQnt& page);
  void Reset();
  int AddRiskImpactRow(CQualitativeRisk* risk, int index);
  bool SortByColumn(int column, bool ascending) { return SortRows(column, ascending); }
  void OnFocusCell(int row, int column);

 private:
  bool OnValidate(int row, int column, const std::string& text);
  void OnCheckChanged(int row, int column, bool checked);
  void FillRow(int row) override;
  int NumericBlockStart() const override { return 3; }
};

class CGridTaskImpacts final : public QuantImpactGrid {
 public:
  explicit CGridTaskImpacts(CRiskRegisterQnt& page);
  void Reset();
  int AddTaskImpactRow(CQualitativeRisk* risk, int index);
  bool SortByColumn(int column, bool ascending) { return SortRows(column, ascending); }
  void OnFocusCell(int row, int column);

 private:
  bool OnValidate(int row, int column, const std::string& text);
  void OnCheckChanged(int row, int column, bool checked);
  void FillRow(int row) override;
  int NumericBlockStart() const override { return 4; }
};

}  // namespace quel
