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

// What both impact grids share: their rows, their value edits, the sort
// and the copy of an Accept risk's values to its post-mitigation impact.
class QuantImpactGrid : public QuantGrid {
 public:
  CRiskImpact* GetRowImpact(int row) const;
  CQualitativeRisk* GetRowRisk(int row) const;
  int ImpactRowCount() const { return static_cast<int>(rows_.size()); }
  // Sets the group heading texts of the schedule and cost blocks.
  void SetGroupHeadings(const std::string& schedule, const std::string& cost);
  // Back to the two heading rows.
  void Reset();
  // Sorts the rows by the stored values of the column.
  bool SortByColumn(int column, bool ascending);
  // The focus moved to the cell: a shape cell becomes a list.
  virtual void OnFocusCell(int row, int column);

 protected:
  // The columns' headings (0: none) and widths, and where the schedule and
  // cost blocks start.
  struct Layout {
    const unsigned int* headings;
    const int* widths;
    int columns;
    int scheduleBlock;
    int costBlock;
  };
  QuantImpactGrid(CRiskRegisterQnt& page, const Layout& layout);
  ~QuantImpactGrid() = default;
  int AppendRow(CQualitativeRisk* risk, int index);
  // A shape, duration or cost edit of either block; false when the column
  // is in neither.
  bool EditBlocks(CRiskImpact& impact, int row, int column, const std::string& text);
  void FillBlocks(const CRiskImpact& impact, CQualitativeRisk& risk, int row);
  // After every accepted edit: an Accept risk's post impact follows, the
  // risk's scores follow its quantities.
  void AfterImpactEdit(CQualitativeRisk* risk);
  virtual bool OnValidate(int row, int column, const std::string& text) = 0;
  virtual void OnCheckChanged(int row, int column, bool checked) = 0;
  virtual void FillRow(int row) = 0;

  int scheduleBlock_ = 0;
  int costBlock_ = 0;
  std::vector<QuantImpactRow> rows_;
};

class CGridRisksImpacts final : public QuantImpactGrid {
 public:
  explicit CGridRisksImpacts(CRiskRegisterQnt& page);
  int AddRiskImpactRow(CQualitativeRisk* risk, int index);
  void OnFocusCell(int row, int column) override;

 private:
  bool OnValidate(int row, int column, const std::string& text) override;
  void OnCheckChanged(int row, int column, bool checked) override;
  void FillRow(int row) override;
};

class CGridTaskImpacts final : public QuantImpactGrid {
 public:
  explicit CGridTaskImpacts(CRiskRegisterQnt& page);
  int AddTaskImpactRow(CQualitativeRisk* risk, int index) { return AppendRow(risk, index); }
  void OnFocusCell(int row, int column) override;

 private:
  bool OnValidate(int row, int column, const std::string& text) override;
  void OnCheckChanged(int row, int column, bool checked) override;
  void FillRow(int row) override;
};

}  // namespace quel
