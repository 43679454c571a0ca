#pragma once
// The "Risk Matrix" window apart from its window: the register's
// probability-impact matrix, one row per probability level (highest on top)
// and one column per impact level, each cell in the tolerance colour of its
// score, holding the risks assessed there as IDs, a count or marks. Print
// writes the register and shows it through the matrix style sheet.
#include <array>

#include "platform/grid/grid_cell_model.h"
#include "register/risk_pid.h"

namespace quel {

class ApplicationContext;
class CRiskRegisterDlg;

// What a matrix cell shows.
enum RiskMatrixDisplay : int { kMatrixRiskIds = 0, kMatrixCount = 1, kMatrixMarks = 2 };

// Rows 0 and 1 and column 0 are headings; every edit is refused.
class CGridRiskPID {
 public:
  CGridRiskPID();
  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  void Fill(const CRiskPID& scheme);

  // Heading rows above the probability levels.
  static constexpr int kFirstLevelRow = 2;
  static constexpr int kLevelRow = 1;

 private:
  GridCellModel cells_;
};

class CRiskRegisterQualPIDDlg {
 public:
  explicit CRiskRegisterQualPIDDlg(CRiskRegisterDlg& owner);

  CGridRiskPID& Grid() { return m_gridPID; }
  // The matrix from the scheme, then the risks placed.
  void Refresh();
  // Empties the cells and writes every shown risk into its cell, in
  // register order.
  void PlaceRisks();

  void SetPreMitigated(bool pre) { m_bPreMitigated = pre; }
  bool IsPreMitigated() const { return m_bPreMitigated; }
  void SetDisplayMode(int mode) { m_nDisplayMode = mode; }
  int GetDisplayMode() const { return m_nDisplayMode; }

  // "RiskPIDSummary.xml" in the reports folder made into
  // "RiskPIDSummary.html" by "RiskMatrix.xsl" and shown; false when the
  // register could not be written.
  bool Print();

 private:
  CRiskRegisterDlg& m_pRegister;
  CGridRiskPID m_gridPID;
  bool m_bPreMitigated = true;
  int m_nDisplayMode = kMatrixRiskIds;
  std::array<int, kRiskLevelSlots> m_arrImpactColumn{};
  std::array<int, kRiskLevelSlots> m_arrProbabilityRow{};
};

}  // namespace quel
