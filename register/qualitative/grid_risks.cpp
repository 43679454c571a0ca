/*
 * Lays out the risk list's columns and fills one row per risk, with an empty row for a new risk at
 * the end. OfferedColumns lists the possible columns, BuildColumns keeps the shown ones, and
 * FillRow writes risks through the resulting columnIndex_; columnIds_ maps the other way. Each
 * risk row carries its risk's pointer in the item data of column 0, which is how rows and risks
 * find each other. Rebuilding the columns discards the cells, so LoadRisks and RebuildColumns
 * refill the rows afterwards.
 */
#include "register/qualitative/grid_risks.h"

#include <algorithm>
#include <cstdint>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "register/qualitative/risk_grid_cells.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// Texts the grid shares with the views and the risk text exchange, which
// keep their names in their own layers.
constexpr unsigned int kRiskGridIdHeading = 9740;
constexpr unsigned int kRiskGridRiskGroup = 1848;
// A built-in width's measure of a heading at 96 dpi: pixels a letter and
// the cell's margins.
constexpr int kHeadingLetterWidth = 8;
constexpr int kHeadingMargins = 16;

std::string ResText(unsigned int id) { return LoadResString(id); }

}  // namespace

// The index starts out full of -1, so ColumnIndex reports every column as absent until
// BuildColumns has run.
CGridRisks::CGridRisks(CRiskRegisterDlg& owner, IRiskGridOwner* page) : register_(owner), page_(page) {
  columnIndex_.assign(risk_column::kCount, -1);
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) {
    const bool taken = ValidateEdit(row, column, text);
    // The matrix shows where the risks now sit, whatever the edit did.
    if (register_.m_placeMatrixRisks) register_.m_placeMatrixRisks();
    return taken;
  });
  cells_.SetCheckChangedHook([this](int row, int column, bool checked) { OnCheckChanged(row, column, checked); });
  cells_.SetColumnWidthHook([this](int column, int width) { OnColumnWidth(column, width); });
  // Keeps the new-risk row at the bottom when the user sorts.
  cells_.SetSortLastRow(false);
}

std::vector<RiskGridColumn> CGridRisks::OfferedColumns() const {
  namespace c = risk_column;
  const CRiskPID& scheme = register_.m_PID;
  std::vector<RiskGridColumn> columns;
  const auto add = [&columns](int id, std::string title, int width) {
    columns.push_back({id, std::move(title), width, {}});
  };
  // Names the run of columns added since the previous group by marking its last one, so it has to
  // follow at least one add.
  const auto group = [&columns](std::string title) { columns.back().group = std::move(title); };
  add(c::kId, ResText(kRiskGridIdHeading), 50);
  add(c::kType, ResText(kStrThreatOpportunityHeading), 40);
  add(c::kTitle, ResText(kStrTitleHeading), 180);
  group(ResText(kRiskGridRiskGroup));
  // Shared by the pre- and post-mitigation sides. Impact types beyond the side's ID range get no
  // column. Width -2 asks AddColumn for the heading's own width, while -1 asks for at least the
  // grid's default.
  const auto side = [&](int probability, int impactFirst, int impactLast) {
    add(probability, scheme.probability.name, 70);
    for (std::size_t i = 0; i < scheme.impactTypes.size() && impactFirst + static_cast<int>(i) <= impactLast; ++i)
      add(impactFirst + static_cast<int>(i), scheme.impactTypes[i].name, -2);
  };
  side(c::kPreProbability, c::kPreImpactFirst, c::kPreImpactLast);
  add(c::kPreScore, ResText(kStrScoreHeading), 50);
  group(Format(ResText(kStrPreMitigationGroup), register_.m_pDoc->FormatDate(RegisterDataDate(*register_.m_pDoc), false)));
  add(c::kResponse, ResText(kStrResponseHeading), -1);
  add(c::kResponseTitle, ResText(kStrTitleHeading), -1);
  add(c::kTotalCost, ResText(kStrTotalCostHeading), 90);
  group(ResText(kStrMitigation));
  side(c::kPostProbability, c::kPostImpactFirst, c::kPostImpactLast);
  add(c::kPostScore, ResText(kStrScoreHeading), 50);
  group(ResText(kStrPostMitigationGroup));
  add(c::kOwner, ResText(kStrOwnerHeading), -1);
  add(c::kDescription, ResText(kStrDescriptionHeading), -1);
  add(c::kCause, ResText(kStrCauseHeading), -1);
  add(c::kEffect, ResText(kStrEffectHeading), -1);
  add(c::kRbs, ResText(kStrRbsHeading), -1);
  add(c::kStatus, ResText(kStrStatusHeading), -1);
  add(c::kManageability, ResText(kStrManageabilityHeading), 80);
  add(c::kProximity, ResText(kStrProximityHeading), 85);
  add(c::kStartDate, ResText(kStrUserStartDate), 85);
  add(c::kEndDate, ResText(kStrEndDateHeading), 85);
  add(c::kExposure, ResText(kStrExposureHeading), -1);
  add(c::kShowInQuantitative, ResText(kStrShowInQuantitativeHeading), 90);
  add(c::kQuantified, ResText(kStrQuantifiedHeading), 80);
  group(ResText(kStrDetailsGroup));
  const UserFieldDefinitions& fields = register_.m_listUserFields;
  // A field's column ID follows its position in the list, and fields past kUserLast are not
  // offered.
  for (std::size_t i = 0; i < fields.size() && c::kUserFirst + static_cast<int>(i) <= c::kUserLast; ++i)
    add(c::kUserFirst + static_cast<int>(i), fields[i].Name, -2);
  if (!fields.empty()) group(register_.m_strUserTabName);
  return columns;
}

void CGridRisks::BuildColumns() {
  building_ = true;
  columnIndex_.assign(risk_column::kCount, -1);
  columnIds_.clear();
  groupFirst_ = 0;
  std::vector<RiskGridColumn> shown;
  // A group closes on its last shown column; one without any leaves no title.
  std::size_t groupStart = 0;
  for (RiskGridColumn& column : OfferedColumns()) {
    // Taken before the shown test, so a hidden closing column still hands its title on to its
    // group.
    std::string group = std::move(column.group);
    column.group.clear();
    if (register_.m_Columns.IsColumnShown(column.id, column.title)) shown.push_back(column);
    if (group.empty()) continue;
    // If the first group has three columns and the last is hidden, shown grows from 0 to 2 and the
    // title goes to index 1. If all three are hidden, the size still equals groupStart and the
    // title is dropped.
    if (shown.size() > groupStart) shown.back().group = std::move(group);
    groupStart = shown.size();
  }
  // The cells go with the old columns; the rows are filled again by the caller.
  const int rows = cells_.RowCount() <= kRiskGridFirstRiskRow ? kRiskGridFirstRiskRow + 1 : cells_.RowCount();
  cells_.SetSize(rows, static_cast<int>(shown.size()));
  cells_.SetFixedRowCount(kRiskGridFirstRiskRow);
  for (const RiskGridColumn& column : shown) {
    AddColumn(column.id, column.title, column.width);
    if (!column.group.empty()) AddColumnGroup(column.group);
  }
  // The title row keeps each column's ID in its item data, matching columnIds_.
  for (int column = 0; column < cells_.ColumnCount(); ++column) {
    cells_.SetItemData(kRiskGridTitleRow, column, columnIds_[static_cast<std::size_t>(column)]);
  }
  // Needs columnIds_ complete, because it finds the columns to colour by their IDs.
  ColourHeaders();
  building_ = false;
}

// Appends the next column and chooses its width. A width recorded by the page wins, even when
// narrower than the heading. Otherwise a five-letter title measures 5 * 8 + 16 = 56 pixels: a
// built-in 50 becomes 56, 70 stays 70, and -2 gives exactly 56. The ID indexes columnIndex_
// unchecked, so it must lie between 0 and kCount - 1.
void CGridRisks::AddColumn(int id, const std::string& title, int width) {
  const int index = static_cast<int>(columnIds_.size());
  columnIds_.push_back(id);
  cells_.SetItemText(kRiskGridTitleRow, index, title);
  const int recorded = page_ != nullptr ? page_->RecordedColumnWidth(id) : -1;
  // A built-in width never cuts the heading.
  const int headingWidth = Utf16Length(title) * kHeadingLetterWidth + kHeadingMargins;
  if (recorded >= 0)
    cells_.SetColumnWidth(index, recorded);
  else if (width >= 0)
    cells_.SetColumnWidth(index, std::max(width, headingWidth));
  else if (width == -2)
    cells_.SetColumnWidth(index, headingWidth);
  else
    cells_.SetColumnWidth(index, std::max(GridCellModel::kDefaultColumnWidth, headingWidth));
  // Should an ID be added twice, the first column keeps the mapping.
  if (columnIndex_[static_cast<std::size_t>(id)] == -1) columnIndex_[static_cast<std::size_t>(id)] = index;
}

// Titles the columns from groupFirst_ to the last one added. With groupFirst_ at 3 and seven
// columns so far, the text goes into column 3, columns 3 to 6 are merged, and the next group
// starts at 7. With no new column it does nothing.
void CGridRisks::AddColumnGroup(const std::string& title) {
  const int end = static_cast<int>(columnIds_.size());
  if (groupFirst_ >= end) return;
  cells_.SetItemText(kRiskGridGroupRow, groupFirst_, title);
  if (end - 1 > groupFirst_) cells_.MergeCells(kRiskGridGroupRow, groupFirst_, end - 1);
  groupFirst_ = end;
}

void CGridRisks::ColourHeaders() {
  namespace c = risk_column;
  const RR2Options& options = register_.m_Options;
  const auto paint = [this](int row, int column, ColourRef colour) {
    if (GridCell* cell = cells_.Cell(row, column)) cell->background = colour;
  };
  for (int column = 0; column < cells_.ColumnCount(); ++column) {
    const int id = ColumnId(column);
    const bool pre = id == c::kPreProbability || IsPreImpactColumn(id) || id == c::kPreScore;
    const bool post = id == c::kPostProbability || IsPostImpactColumn(id) || id == c::kPostScore;
    if (!pre && !post) continue;
    const ColourRef colour = pre ? options.rgbCurrent : options.rgbTarget;
    paint(kRiskGridTitleRow, column, colour);
    // The group title is coloured through the probability column, which OfferedColumns puts first
    // in both groups.
    if (id == c::kPreProbability || id == c::kPostProbability) paint(kRiskGridGroupRow, column, colour);
  }
}

void CGridRisks::RebuildColumns() {
  // Read before BuildColumns, which drops the cells holding the risk pointers. The rows keep their
  // present order, sorted or not, whereas LoadRisks goes back to the register's order.
  const std::vector<CQualitativeRisk*> order = RiskOrder();
  BuildColumns();
  int row = kRiskGridFirstRiskRow;
  for (CQualitativeRisk* risk : order) FillRow(risk, row++);
  ClearRiskRow(cells_, NewRiskRow(), register_.m_Options);
  if (page_ != nullptr) page_->GridChanged();
}

void CGridRisks::LoadRisks() {
  // Shrinks to the title rows and one empty row first, so the layout carries none of the old risk
  // rows along.
  cells_.SetRowCount(kRiskGridFirstRiskRow + 1);
  BuildColumns();
  const std::vector<CQualitativeRisk*> listed = [this] {
    std::vector<CQualitativeRisk*> risks;
    for (const auto& risk : register_.m_listRisks)
      if (register_.IsStatusShown(*risk)) risks.push_back(risk.get());
    return risks;
  }();
  // One resize for the whole list keeps the fill linear.
  cells_.SetRowCount(kRiskGridFirstRiskRow + static_cast<int>(listed.size()) + 1);
  int row = kRiskGridFirstRiskRow;
  for (CQualitativeRisk* risk : listed) FillRow(risk, row++);
  ClearRiskRow(cells_, NewRiskRow(), register_.m_Options);
  // A risk filtered out or gone from the register stops being current. The search compares
  // addresses only and never reads the risk.
  if (m_pCurrentRisk != nullptr && FindRiskRow(m_pCurrentRisk) == 0) m_pCurrentRisk = nullptr;
  if (page_ != nullptr) page_->GridChanged();
}

// Title rows are refused because their item data holds column IDs, which must not be read as
// pointers. The new-risk row yields null, so callers have to check.
CQualitativeRisk* CGridRisks::GetRowRisk(int row) const {
  if (row < kRiskGridFirstRiskRow || row >= cells_.RowCount()) return nullptr;
  return reinterpret_cast<CQualitativeRisk*>(static_cast<std::intptr_t>(cells_.GetItemData(row, 0)));
}

void CGridRisks::SetRowRisk(int row, CQualitativeRisk* risk) {
  cells_.SetItemData(row, 0, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(risk)));
}

// Returns 0 for "not listed"; the search starts below the title rows, so 0 is never a risk's row.
int CGridRisks::FindRiskRow(const CQualitativeRisk* risk) const {
  if (risk == nullptr) return 0;
  for (int row = kRiskGridFirstRiskRow; row < cells_.RowCount(); ++row)
    if (GetRowRisk(row) == risk) return row;
  return 0;
}

// The risks in their present row order; rows without one, such as the new-risk row, are skipped.
std::vector<CQualitativeRisk*> CGridRisks::RiskOrder() const {
  std::vector<CQualitativeRisk*> order;
  for (int row = kRiskGridFirstRiskRow; row < cells_.RowCount(); ++row)
    if (CQualitativeRisk* risk = GetRowRisk(row)) order.push_back(risk);
  return order;
}

// -1 stands for an ID out of range as well as for a column that is not shown.
int CGridRisks::ColumnIndex(int id) const {
  return id >= 0 && id < risk_column::kCount ? columnIndex_[static_cast<std::size_t>(id)] : -1;
}

int CGridRisks::ColumnId(int column) const {
  return column >= 0 && column < static_cast<int>(columnIds_.size()) ? columnIds_[static_cast<std::size_t>(column)] : -1;
}

bool CGridRisks::FillRow(CQualitativeRisk* risk, int row) {
  // Only unties the row from its risk; the texts already in it stay.
  if (risk == nullptr) {
    SetRowRisk(row, nullptr);
    return false;
  }
  SetRowRisk(row, risk);
  // Scores are brought up to date before the writer reads the risk, so the row does not show old
  // ones.
  risk->RecalculateScores();
  RiskRowWriter writer(cells_, row, columnIndex_, register_);
  writer.Write(*risk);
  SetRowRisk(row, risk);
  return true;
}

// Rewrites the risk's row without taking a snapshot, unlike RefreshRisk. A risk that is not listed
// is left alone, its scores included.
void CGridRisks::RefreshRiskLevels(CQualitativeRisk* risk) {
  const int row = FindRiskRow(risk);
  if (row == 0) return;
  FillRow(risk, row);
  if (page_ != nullptr) page_->RowChanged(row);
}

void CGridRisks::RefreshRisk(CQualitativeRisk* risk) {
  const int row = FindRiskRow(risk);
  if (row == 0) return;
  FillRow(risk, row);
  // Taken after FillRow, when the scores have been recalculated, and only for a risk that has a
  // row.
  risk->TakeSnapshot();
  if (page_ != nullptr) page_->RowChanged(row);
}

}  // namespace quel
