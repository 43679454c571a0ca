/*
 * Couples the risk grid with the sub-pages beneath it and lays both out around a movable split.
 * SelectRisk and the step methods pass a move to the grid's OnFocusCellChanged first and then have
 * the view select the same row; ShowRiskInPages hands a risk to the sub-pages and last to the
 * view. The view may be null, so each call to it is guarded. Column widths are kept in a map by id
 * and, as tab-separated text, in the plan.
 */
#include "register/qualitative/risk_register_qual.h"

#include <cstdlib>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"
#include "register/qualitative_risk.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr std::string_view kDetailsSection = "DETAILS";
constexpr std::string_view kWidthsSection = "COLUMNWIDTHS";
constexpr std::string_view kWidthsVersion = "1.0";

// "\t50\t40..." of the grid's column widths.
std::string WidthsText(const GridCellModel& cells) {
  std::string text;
  for (int column = 0; column < cells.ColumnCount(); ++column) text += "\t" + std::to_string(cells.GetColumnWidth(column));
  return text;
}

// The pieces after the leading tab (which the plan text may have trimmed);
// a piece that is no number gives 0.
std::vector<int> WidthsOfText(const std::string& text) {
  // Both "\t50\t40" and "50\t40" give 50 and 40. An empty piece between two tabs counts as 0, so
  // later widths keep their columns; an empty text gives no widths at all.
  std::vector<int> widths;
  if (text.empty()) return widths;
  std::size_t start = text.front() == '\t' ? 1 : 0;
  for (;;) {
    const std::size_t tab = text.find('\t', start);
    widths.push_back(std::atoi(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start).c_str()));
    if (tab == std::string::npos) return widths;
    start = tab + 1;
  }
}

}  // namespace

// The grid is declared, and so built, before the data form, whose constructor receives it. The
// page registers with its owner last, once it is complete.
CRiskRegisterQual::CRiskRegisterQual(CRiskRegisterDlg& owner) : register_(owner), m_gridRisks(owner, this), m_dataForm(owner, m_gridRisks), m_notes(owner), m_userValues(owner), m_mitigation(owner) {
  // A mitigation change can affect the risk's grid row and the details page, so both are redone; a
  // user value refreshes the row alone.
  m_mitigation.SetChangedHook([this](CQualitativeRisk& risk) {
    m_gridRisks.RefreshRisk(&risk);
    m_dataForm.ShowRisk(m_dataForm.Risk());
  });
  m_userValues.SetChangedHook([this](CQualitativeRisk& risk) { m_gridRisks.RefreshRisk(&risk); });
  if (const Profile* profile = owner.m_pDoc->Context().GetProfile())
    m_dSplit = profile->GetProfileInt("RR2QualitativeTab", "HSplit", 45) / 100.0;
  captions_ = {LoadResString(kStrRiskDetailsTab), owner.m_strUserTabName,       LoadResString(kStrMitigationTab),
               LoadResString(kStrWaterfallChartTab), LoadResString(kStrNotesTab), LoadResString(kStrRiskHistoryTab)};
  owner.SetQualitativePage(this);
}

CRiskRegisterQual::~CRiskRegisterQual() {
  // Another page that has since been registered in this one's place must stay registered.
  if (register_.QualitativePage() == this) register_.SetQualitativePage(nullptr);
}

std::vector<std::string> CRiskRegisterQual::SubPageCaptions() const { return captions_; }

void CRiskRegisterQual::SetTabText(int index, const std::string& text) {
  if (index < 0 || index >= kQualSubPageCount) return;
  captions_[static_cast<std::size_t>(index)] = text;
  if (view_ != nullptr) view_->SubPageCaptionChanged(index);
}

// With cy 400 and a split of 0.45 the grid share is 180: the grid runs from 2 to 180, the tabs
// start at 185 and are 211 high, and the strip between is left for the splitter.
void CRiskRegisterQual::OnSize(int cx, int cy) {
  cx_ = cx;
  cy_ = cy;
  const int grid = static_cast<int>(cy * m_dSplit);
  gridRect_ = {2, 2, cx - 6, grid - 2};
  tabRect_ = {2, grid + 5, cx - 6, cy - 4 - (grid + 5)};
  if (view_ != nullptr) view_->PlaceAreas(gridRect_, tabRect_);
}

// Areas without height would divide by zero, so they give the maximum. A grid at top 2 and 178
// high over tabs 211 high, released at y 300, gives 298 / 389, about 0.77.
double CRiskRegisterQual::SplitAfterDrag(int y, int gridTop, int gridHeight, int tabHeight) {
  const int total = gridHeight + tabHeight;
  if (total <= 0) return kQualMaxSplit;
  const double split = static_cast<double>(y - gridTop) / total;
  return split > kQualMaxSplit ? kQualMaxSplit : split;
}

bool CRiskRegisterQual::OnButtonDown(int y) {
  const int gridBottom = gridRect_.top + gridRect_.height;
  // With the grid ending at 180 and the tabs starting at 185, presses at 181 to 184 begin a drag.
  if (!(gridBottom < y && y < tabRect_.top)) return false;
  m_rectDrag = {gridRect_.left, gridBottom, tabRect_.left + tabRect_.width - gridRect_.left, tabRect_.top - gridBottom};
  m_bDragging = true;
  m_nLastY = y;
  return true;
}

void CRiskRegisterQual::OnMouseMove(int y) {
  if (!m_bDragging) return;
  m_rectDrag.top += y - m_nLastY;
  m_nLastY = y;
}

void CRiskRegisterQual::OnButtonUp(int y) {
  if (!m_bDragging) return;
  m_bDragging = false;
  m_dSplit = SplitAfterDrag(y, gridRect_.top, gridRect_.height, tabRect_.height);
  OnSize(cx_, cy_);
}

// The whole length goes in as the grid height and 0 as the tabs', so 60 of 200 gives 0.3. The
// areas are not laid out here.
double CRiskRegisterQual::OnSplitterMoved(int position, int total) {
  m_dSplit = SplitAfterDrag(position, 0, total, 0);
  return m_dSplit;
}

void CRiskRegisterQual::ShowPage(int index) {
  if (index < 0 || index >= kQualSubPageCount) return;
  shownPage_ = index;
  register_.m_nQualTab = index;
  // The details page shows the risk again, dropping what was typed there
  // and not stored.
  if (index == kQualDetailsPage) m_dataForm.ShowRisk(GetCurrentRisk());
  if (view_ == nullptr) return;
  view_->ShowSubPage(index);
  if (index == kQualDetailsPage) view_->ShowRisk(GetCurrentRisk());
}

// Columns and fields are set up before the rows load, and the focus is restored last because the
// risk's row must exist to be found.
void CRiskRegisterQual::LoadRisks() {
  m_dataForm.Build();
  m_mitigation.Actions().BuildColumns();
  m_userValues.RebuildFields();
  m_gridRisks.LoadRisks();
  // The risk the window had in focus when it was last closed.
  if (CQualitativeRisk* active = register_.GetActiveRisk(); active != nullptr && m_gridRisks.FindRiskRow(active) != 0)
    SelectRisk(active);
}

void CRiskRegisterQual::RebuildColumns() {
  m_dataForm.Build();
  m_mitigation.Actions().BuildColumns();
  m_userValues.RebuildFields();
  m_gridRisks.RebuildColumns();
}

void CRiskRegisterQual::RefreshAllRows() {
  m_dataForm.Build();
  m_gridRisks.ColourHeaders();
  for (int row = kRiskGridFirstRiskRow; row < m_gridRisks.NewRiskRow(); ++row)
    m_gridRisks.FillRow(m_gridRisks.GetRowRisk(row), row);
  GridChanged();
  if (register_.m_refreshRiskMatrix) register_.m_refreshRiskMatrix();
}

void CRiskRegisterQual::SelectRisk(CQualitativeRisk* risk) {
  const int row = m_gridRisks.FindRiskRow(risk);
  // Row 0 is the answer for a risk the grid does not show.
  if (row == 0) return;
  const GridCellPos focus = m_gridRisks.Cells().FocusCell();
  const int column = focus.IsValid() ? focus.column : 0;
  // Set before the focus moves, so OnFocusCellChanged already finds this risk as the current one.
  m_gridRisks.m_pCurrentRisk = risk;
  m_gridRisks.OnFocusCellChanged(row, column);
  if (view_ != nullptr) view_->SelectGridRow(row, column);
}

void CRiskRegisterQual::AddNewRisk() {
  const int row = m_gridRisks.NewRiskRow();
  m_gridRisks.OnFocusCellChanged(row, 0);
  if (view_ != nullptr) view_->SelectGridRow(row, 0);
}

void CRiskRegisterQual::StepTo(int row) {
  m_gridRisks.OnFocusCellChanged(row, 0);
  if (view_ != nullptr) view_->SelectGridRow(row, 0);
}

void CRiskRegisterQual::SelectNextRisk() {
  const GridCellPos focus = m_gridRisks.Cells().FocusCell();
  // Without a focus the start counts as one above the first risk row, so the step lands on the
  // first risk. From the last risk it reaches the new-risk row, and from there it goes no further.
  const int row = focus.IsValid() ? focus.row : kRiskGridFirstRiskRow - 1;
  if (row >= m_gridRisks.NewRiskRow()) return;
  StepTo(row < kRiskGridFirstRiskRow ? kRiskGridFirstRiskRow : row + 1);
}

void CRiskRegisterQual::SelectPreviousRisk() {
  const GridCellPos focus = m_gridRisks.Cells().FocusCell();
  if (!focus.IsValid() || focus.row <= kRiskGridFirstRiskRow) return;
  StepTo(focus.row - 1);
}

void CRiskRegisterQual::SaveColumnWidths() {
  CBrenmoDoc& document = *register_.m_pDoc;
  document.SetPlanDataValue(kRegisterExtraData, kDetailsSection, "version", kWidthsVersion);
  document.SetPlanDataValue(kRegisterExtraData, kDetailsSection, "title", "Additional Risk Register formatting info");
  document.SetPlanDataValue(kRegisterExtraData, kWidthsSection, "risks", WidthsText(m_gridRisks.Cells()));
  document.SetPlanDataValue(kRegisterExtraData, kWidthsSection, "actions", WidthsText(m_mitigation.Actions().Cells()));
}

void CRiskRegisterQual::LoadColumnWidths() {
  CBrenmoDoc& document = *register_.m_pDoc;
  // Widths are applied only when the stored version is the one SaveColumnWidths writes; otherwise
  // both grids keep theirs.
  if (document.GetPlanDataValue(kRegisterExtraData, kDetailsSection, "version", "") != kWidthsVersion) return;
  const std::vector<int> widths = WidthsOfText(document.GetPlanDataValue(kRegisterExtraData, kWidthsSection, "risks", ""));
  for (std::size_t column = 0; column < widths.size(); ++column)
    m_gridRisks.ApplyStoredWidth(static_cast<int>(column), widths[column]);
  const std::vector<int> actions =
      WidthsOfText(document.GetPlanDataValue(kRegisterExtraData, kWidthsSection, "actions", ""));
  GridCellModel& actionCells = m_mitigation.Actions().Cells();
  // Stored widths beyond the action grid's present columns are dropped.
  for (std::size_t column = 0; column < actions.size() && static_cast<int>(column) < actionCells.ColumnCount(); ++column)
    actionCells.SetColumnWidth(static_cast<int>(column), actions[column]);
  GridChanged();
}

bool CRiskRegisterQual::ChooseCustomColumns() {
  CRiskRegisterColumns chooser(register_);
  if (view_ == nullptr || !view_->RunColumnChooser(chooser)) return false;
  chooser.OnOK();
  return true;
}

int CRiskRegisterQual::RecordedColumnWidth(int id) const {
  const auto found = m_mapColumnWidths.find(id);
  return found != m_mapColumnWidths.end() ? found->second : -1;
}

void CRiskRegisterQual::StoreColumnWidth(int id, int width) {
  if (id >= 0) m_mapColumnWidths[id] = width;
}

// The owner list is renewed before the data form takes the risk, and the view comes last, when the
// pages already hold it.
void CRiskRegisterQual::ShowRiskInPages(CQualitativeRisk* risk) {
  m_dataForm.RefreshOwnerList();
  m_dataForm.ShowRisk(risk);
  m_notes.ShowRisk(risk);
  m_mitigation.ShowRisk(risk);
  m_userValues.ShowRisk(risk);
  if (view_ != nullptr) view_->ShowRisk(risk);
}

void CRiskRegisterQual::RowChanged(int row) {
  if (view_ != nullptr) view_->GridRowChanged(row);
}

void CRiskRegisterQual::GridChanged() {
  if (view_ != nullptr) view_->GridChanged();
}

}  // namespace quel
