#pragma once
// The qualitative page of the register window, its engine half: the risk
// grid over a tab strip of six sub-pages that show the risk in focus, the
// splitter between them, the grid's column widths in the plan's register
// text and the steps through the risks. The Qt page implements
// IRiskRegisterQualView; without one the page works headless.
#include <map>
#include <string>
#include <vector>

#include "register/qualitative/grid_risks.h"
#include "register/qualitative/qualitative_page_port.h"
#include "register/qualitative/grid_risk_user_values.h"
#include "register/qualitative/risk_columns_chooser.h"
#include "register/qualitative/risk_data_form.h"
#include "register/qualitative/risk_mitigation_page.h"
#include "register/qualitative/risk_notes_page.h"
#include "register/window/register_window_host.h"

namespace quel {

class CRiskRegisterDlg;

// The split a drag may reach at most: the tab strip never vanishes.
inline constexpr double kQualMaxSplit = 0.98;

class IRiskRegisterQualView {
 public:
  virtual ~IRiskRegisterQualView() = default;
  virtual void PlaceAreas(const RegisterRect& grid, const RegisterRect& tabs) = 0;
  // The grid's rows or columns changed: show it again.
  virtual void GridChanged() = 0;
  virtual void GridRowChanged(int row) = 0;
  // Selects the row's cells and puts the focus cell there, scrolled into view.
  virtual void SelectGridRow(int row, int column) = 0;
  virtual void ShowSubPage(int index) = 0;
  // The caption of a sub-page changed.
  virtual void SubPageCaptionChanged(int index) = 0;
  // The sub-pages show the risk (null: none).
  virtual void ShowRisk(CQualitativeRisk* risk) = 0;
  // Runs the column chooser; true on OK.
  virtual bool RunColumnChooser(CRiskRegisterColumns& chooser) = 0;
};

class CRiskRegisterQual final : public IRegisterQualitativePage, public IRiskGridOwner {
 public:
  explicit CRiskRegisterQual(CRiskRegisterDlg& owner);
  ~CRiskRegisterQual() override;
  CRiskRegisterQual(const CRiskRegisterQual&) = delete;
  CRiskRegisterQual& operator=(const CRiskRegisterQual&) = delete;

  void SetView(IRiskRegisterQualView* view) { view_ = view; }
  CGridRisks& Grid() { return m_gridRisks; }
  CRiskRegisterDataForm& DataForm() { return m_dataForm; }
  CRiskRegisterQualFallback& Notes() { return m_notes; }
  CGridRiskUserValues& UserValues() { return m_userValues; }
  CRiskRegisterQualMitsDlg& Mitigation() { return m_mitigation; }
  CRiskRegisterDlg& Register() { return register_; }
  // The tab captions in index order.
  std::vector<std::string> SubPageCaptions() const;
  void SetTabText(int index, const std::string& text) override;

  // Layout of a page of cx by cy; the grid takes the split's share.
  void OnSize(int cx, int cy);
  double GetSplit() const { return m_dSplit; }
  // The split a drag ends at: the share of the two areas above y, at most
  // kQualMaxSplit.
  static double SplitAfterDrag(int y, int gridTop, int gridHeight, int tabHeight);
  // The splitter bar: a press strictly between the grid and the tab strip
  // starts a drag; its release sets the split and lays the page out again.
  bool OnButtonDown(int y);
  void OnMouseMove(int y);
  void OnButtonUp(int y);
  // A splitter handle moved to `position` of `total` pixels; answers the
  // split, which never passes kQualMaxSplit.
  double OnSplitterMoved(int position, int total);
  bool IsDragging() const { return m_bDragging; }
  // Where the splitter outline is while dragging (top, bottom).
  RegisterRect DragRect() const { return m_rectDrag; }
  const RegisterRect& GridRect() const { return gridRect_; }
  const RegisterRect& TabRect() const { return tabRect_; }

  void ShowPage(int index);
  int ShownPage() const { return shownPage_; }

  // IRegisterQualitativePage.
  std::vector<CQualitativeRisk*> RiskOrder() const override { return m_gridRisks.RiskOrder(); }
  CQualitativeRisk* GetCurrentRisk() const override { return m_gridRisks.m_pCurrentRisk; }
  void LoadRisks() override;
  void RebuildColumns() override;
  void RefreshAllRows() override;
  void SelectRisk(CQualitativeRisk* risk) override;
  void AddNewRisk() override;
  void SelectNextRisk() override;
  void SelectPreviousRisk() override;
  void SaveColumnWidths() override;
  void LoadColumnWidths() override;
  bool ChooseCustomColumns() override;

  // IRiskGridOwner.
  int RecordedColumnWidth(int id) const override;
  void StoreColumnWidth(int id, int width) override;
  void ShowRiskInPages(CQualitativeRisk* risk) override;
  void GridChanged() override;
  void RowChanged(int row) override;

 private:
  void StepTo(int row);

  CRiskRegisterDlg& register_;
  CGridRisks m_gridRisks;
  CRiskRegisterDataForm m_dataForm;
  CRiskRegisterQualFallback m_notes;
  CGridRiskUserValues m_userValues;
  CRiskRegisterQualMitsDlg m_mitigation;
  IRiskRegisterQualView* view_ = nullptr;
  std::map<int, int> m_mapColumnWidths;
  std::vector<std::string> captions_;
  double m_dSplit = 0.45;
  bool m_bDragging = false;
  int m_nLastY = 0;
  RegisterRect m_rectDrag;
  RegisterRect gridRect_;
  RegisterRect tabRect_;
  int cx_ = 0;
  int cy_ = 0;
  int shownPage_ = kQualDetailsPage;
};

}  // namespace quel
