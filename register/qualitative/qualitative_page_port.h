#pragma once
// What the register window and its other pages ask of the qualitative page:
// the risks in the grid's row order, the risk in focus, and the grid's
// reloads, selection steps and column widths.
#include <string>
#include <vector>

namespace quel {

class CQualitativeRisk;

// Sub-pages of the tab strip, by index.
enum RiskRegisterQualSubPage : int {
  kQualDetailsPage = 0,
  kQualUserPage = 1,
  kQualMitigationPage = 2,
  kQualChartPage = 3,
  kQualNotesPage = 4,
  kQualHistoryPage = 5,
  kQualSubPageCount = 6,
};

class IRegisterQualitativePage {
 public:
  virtual ~IRegisterQualitativePage() = default;
  // The listed risks, top to bottom.
  virtual std::vector<CQualitativeRisk*> RiskOrder() const = 0;
  // The risk of the grid's focus row; null on the new-risk row.
  virtual CQualitativeRisk* GetCurrentRisk() const = 0;
  // The risk list or the status filter changed.
  virtual void LoadRisks() = 0;
  // The column set, the scheme, user fields or the breakdown changed.
  virtual void RebuildColumns() = 0;
  virtual void RefreshAllRows() = 0;
  virtual void SelectRisk(CQualitativeRisk* risk) = 0;
  virtual void AddNewRisk() = 0;
  virtual void SelectNextRisk() = 0;
  virtual void SelectPreviousRisk() = 0;
  virtual void SaveColumnWidths() = 0;
  virtual void LoadColumnWidths() = 0;
  // View > Columns > Custom...: true when a new column set was chosen.
  virtual bool ChooseCustomColumns() = 0;
  // Renames one tab of the risk form (the user values page's, after the
  // user renamed it).
  virtual void SetTabText(int index, const std::string& text) = 0;
};

}  // namespace quel
