#pragma once
// The register window's Quantitative page, its engine half: the two risk
// plans (pre- and post-mitigated), the Risk View (a risk and the tasks it
// impacts) and the Task View (a task and the risks that impact it), the
// bookkeeping and calculation of impacts, and what the page keeps in the
// plan's texts. The four grids are cell models the Qt page shows.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "register/quantitative/quantitative_view.h"

namespace quel {

class CBrenmoDoc;
class CGridQuantRisks;
class CGridRisksImpacts;
class CGridTaskImpacts;
class CGridTaskRisks;
class CQualitativeRisk;
class CRiskImpact;
class CRiskRegisterDlg;
class Profile;
struct RR2Options;

// The plan texts' section and keys of the four grids' column widths.
inline constexpr std::string_view kQuantColumnWidthsSection = "COLUMNWIDTHS";
inline constexpr std::string_view kQuantRisksWidthsKey = "quant-risks";
inline constexpr std::string_view kQuantTaskRisksWidthsKey = "quant-task-risks";
inline constexpr std::string_view kQuantImpactsWidthsKey = "quant-impacts";
inline constexpr std::string_view kQuantTaskImpactsWidthsKey = "quant-task-impacts";
// At most this many risk plans are kept.
inline constexpr int kMaxRiskPlans = 100;

// A splitter position as a fraction of the extent, never above 1.
double QuantSplitFraction(int position, int extent);
// The number of a probability or percentage text, read as plan numbers are
// (its percent sign left out).
double QuantPercentNumber(std::string_view text, const CBrenmoDoc& document);

class CRiskRegisterQnt {
 public:
  // Reads the view mode and split fractions from the profile (may be null)
  // and starts with the two plans.
  CRiskRegisterQnt(CRiskRegisterDlg& dlg, const Profile* profile);
  CRiskRegisterQnt(const CRiskRegisterQnt&) = delete;
  CRiskRegisterQnt& operator=(const CRiskRegisterQnt&) = delete;
  ~CRiskRegisterQnt();

  void SetView(IQuantitativeView* view);
  CRiskRegisterDlg& Register() const { return dlg_; }
  const RR2Options& Options() const;

  // ---- Plans and views (risk_register_qnt.cpp) ----
  std::string GetRiskPlanName(int index) const;
  const std::vector<std::string>& RiskPlanNames() const { return m_RiskPlans; }
  void AddRiskPlan(const std::string& name);
  // Refused (false) while only two plans exist: the page works with two.
  bool DeleteActiveRiskPlan();
  void OnPlanTabChanged(int index);
  // The plan tab, the view and the current risk the window last had.
  void RestoreTabs(int plan, int view);
  void RestoreActiveRisk(CQualitativeRisk* risk);
  void ShowView(int mode);
  void RebuildRiskGrid();
  void RebuildTaskRiskGrid();
  void RefreshRiskImpacts();
  void RefreshTaskImpacts();
  void SelectRisk(CQualitativeRisk* risk);
  void SetActiveRisk(CQualitativeRisk* risk);
  void SetSelectedTask(const std::string& taskId);
  CQualitativeRisk* GetSelectedRisk() const;
  CQualitativeRisk* GetActiveRisk() const { return m_pActiveRisk; }
  const std::string& GetSelectedTask() const { return m_strSelectedTask; }
  void AddNewRisk();
  void SelectNextRisk();
  void SelectPreviousRisk();
  // The selectors: a tick changed in the Risk View's, the current task
  // changed in the Task View's.
  void OnImpactSelectorTick(const std::string& taskId, bool ticked);
  void OnTaskSelectorCurrent(const std::string& taskId);
  // A splitter was dragged: the fraction of the risks grid's width or height.
  void SetSplitX(int position, int extent) { m_dSplitX = QuantSplitFraction(position, extent); }
  void SetSplitY(int position, int extent) { m_dSplitY = QuantSplitFraction(position, extent); }
  // The risks the build of risk plans reads: the risks grid's rows in order.
  std::vector<CQualitativeRisk*> GetPlanRisks() const;
  // The risks of the qualitative grid, in its order.
  std::vector<CQualitativeRisk*> QualitativeOrder() const;
  // True when the register holds the risk (pointers of a reloaded register
  // go stale).
  bool IsRegisterRisk(const CQualitativeRisk* risk) const;
  bool IsRiskImpactsEnabled() const { return riskImpactsEnabled_; }
  const std::vector<std::string>& ImpactSelectorTicks() const { return impactTicks_; }
  // A window's refresh after a change of the grids.
  void NotifyGridsChanged();
  void EditRiskCell(int row, int column);
  void SelectImpactSelectorTask(const std::string& taskId);

  // ---- Impacts (risk_impact_links.cpp, risk_impact_calc.cpp) ----
  bool AddImpact(const CRiskImpact& impact);
  bool RemoveImpact(std::string_view riskId, std::string_view taskId);
  // A new impact of the active risk on the task with the default shape;
  // false when no task has the ID or the risk already impacts it.
  bool AddImpactOnTask(const std::string& taskId);
  void RecalcImpact(CRiskImpact& impact, int plan, int count);
  void RecalcPlanImpacts(CQualitativeRisk* risk, int plan);
  void RecalcRiskImpacts(CQualitativeRisk* risk);
  void RecalcAllImpacts();
  void ClearEnteredImpacts(CQualitativeRisk* risk);
  void SetPlanProbability(CQualitativeRisk* risk, std::string_view text, int plan);

  // ---- Plan texts (quantitative_plan_texts.cpp) ----
  void SaveColumnWidths();
  void LoadColumnWidths();
  void LoadLegacyRiskPlans();
  void LoadLegacyImpacts();
  void LoadLegacyMitigations();

  CGridQuantRisks& RisksGrid() { return *m_gridRisks; }
  CGridTaskRisks& TaskRisksGrid() { return *m_gridTaskRisks; }
  CGridRisksImpacts& RiskImpactsGrid() { return *m_gridRiskImpacts; }
  CGridTaskImpacts& TaskImpactsGrid() { return *m_gridTaskImpacts; }

  // The page's members as the register's design names them.
  CQualitativeRisk* m_pActiveRisk = nullptr;
  std::string m_strSelectedTask;
  std::vector<std::string> m_RiskPlans;
  int m_nRiskPlans = 0;
  int m_nActivePlan = 0;
  int m_nViewMode = kQuantRiskView;
  double m_dSplitX = 0.6;
  double m_dSplitY = 0.85;

 private:
  void ClearPlans();
  void ShowPlans();

  CRiskRegisterDlg& dlg_;
  IQuantitativeView* view_ = nullptr;
  std::unique_ptr<CGridQuantRisks> m_gridRisks;
  std::unique_ptr<CGridTaskRisks> m_gridTaskRisks;
  std::unique_ptr<CGridRisksImpacts> m_gridRiskImpacts;
  std::unique_ptr<CGridTaskImpacts> m_gridTaskImpacts;
  std::vector<std::string> impactTicks_;
  bool riskImpactsEnabled_ = false;
};

}  // namespace quel
