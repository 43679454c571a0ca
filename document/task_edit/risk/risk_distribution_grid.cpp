/*
 * Edits one risk from a grid whose row 0 picks the distribution type and whose other rows hold
 * parameters or points. Each keystroke goes through ApplyPending, which writes the risk from the
 * cells plus the text still in the editor, and AcceptEdit does the same when the edit ends. For
 * point types the rows are joined into the risk's text form and read back with SetFromText. The
 * page learns of edits through posted notices, but InsertPoint and DeletePoint post none, so their
 * caller must record the change and refresh.
 */
#include "document/task_edit/risk/risk_distribution_grid.h"

#include <utility>
#include <vector>

#include "core/prompt.h"
#include "core/text.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "document/task_edit/cell_editor_ports.h"
#include "document/task_edit/risk/distribution_grid_rows.h"
#include "risk/risk.h"
#include "risk/string_ids.h"
#include "risk/texts/risk_number_texts.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

using PointTexts = std::vector<std::pair<std::string, std::string>>;

// Strips spaces and tabs only; text made of nothing else gives an empty string.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Joins point texts into a risk function of the risk's type.
std::string PointsText(const CRisk& risk, const PointTexts& points) {
  std::string values;
  std::string probabilities;
  for (const auto& [value, probability] : points) {
    // A row with both cells empty adds no separator and so drops out: (1, 20%), (empty, empty),
    // (3, 80%) gives the lists 1;3 and 20%;80%. A row with one filled cell keeps its place in both
    // lists.
    if (!probabilities.empty() && (!value.empty() || !probability.empty())) {
      values += ";";
      probabilities += ";";
    }
    values += value;
    probabilities += probability;
  }
  const std::string name = DistributionTypeName(risk.m_nType);
  if (risk.m_nType == kRiskTypeDiscrete) return Format("%s({%s};{%s})", name, values, probabilities);
  // Minimum and maximum come from the risk and not from the rows, so a new limit must be set on
  // the risk before this text is built.
  return Format("%s(%s;%s;{%s};{%s})", name, risk.FormatMinimum(), risk.FormatMaximum(), values, probabilities);
}

void ShowWarning(IPrompt& prompt, unsigned int text) {
  PromptRequest request;
  request.text = LoadResString(text);
  request.caption = LoadResString(kStrApplicationTitle);
  request.icon = PromptIcon::Warning;
  prompt.Ask(request);
}

}  // namespace

// Accepts both the names offered in the drop-down and those used in the risk's text form. The
// lowest matching type number wins.
int DistributionTypeOfName(std::string_view name) {
  const std::string names = LoadResString(kStrDistributionNames);
  const std::string wanted = Trimmed(name);
  for (int type = 0; type < kRiskTypeCount; ++type)
    if (EqualsNoCase(GetHashToken(names, type), wanted) || EqualsNoCase(DistributionTypeName(type), wanted)) return type;
  return kRiskTypeTriangle;
}

CRiskDistributionGrid::CRiskDistributionGrid(IDeferredCalls& calls, NoticeHandler handler)
    : cells_(6, 2), calls_(calls), handler_(std::move(handler)) {
  cells_.SetItemText(0, 0, LoadResString(kStrDistributionCorner));
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) { return AcceptEdit(row, column, text); });
}

void CRiskDistributionGrid::Post(RiskGridNotice notice) {
  calls_.Post([this, notice] {
    if (handler_) handler_(notice);
  });
}

// Filling may change the number of rows, so the old focus returns only if its cell still exists;
// DeletePoint handles the other case.
void CRiskDistributionGrid::Refill() {
  if (risk_ == nullptr) return;
  const GridCellPos focus = cells_.FocusCell();
  FillDistributionGrid(*risk_, cells_);
  if (cells_.IsValid(focus.row, focus.column)) cells_.SetFocusCell(focus);
}

void CRiskDistributionGrid::FocusCell(int row, int column) {
  if (!cells_.IsValid(row, column)) return;
  cells_.SetFocusCell({row, column});
  // AcceptEdit compares this with the current risk, so the focus must be set through this method
  // before an edit can be accepted.
  focusRisk_ = risk_;
  const bool typeCell = row == 0 && column == 1;
  if (typeCell) {
    cells_.SetCellClass(0, 1, "CGridCellCombo");
    std::vector<std::string> names;
    const std::string list = LoadResString(kStrDistributionNames);
    // The names are added in the order of the type numbers, taken from the same list
    // DistributionTypeOfName searches.
    for (int type = 0; type < kRiskTypeCount; ++type) names.push_back(GetHashToken(list, type));
    cells_.SetChoices(0, 1, std::move(names));
  }
  if (risk_ == nullptr) return;
  const bool points = IsPointType(risk_->m_nType);
  // Point types take a snapshot in both columns from row 2 down, the others in column 1 from row 1
  // down. The notice is deferred, so the page formats the risk when the call runs, not here.
  if (typeCell || (points && row >= 2) || (!points && column == 1 && row >= 1)) Post(RiskGridNotice::Snapshot);
}

bool CRiskDistributionGrid::AcceptEdit(int row, int column, const std::string& edited) {
  if (risk_ == nullptr) return true;
  // The risk was exchanged while the editor was open, and the text belongs to the former one.
  if (risk_ != focusRisk_) return false;
  if (row == 0 && column == 1) {
    risk_->m_nType = DistributionTypeOfName(edited);
    Post(RiskGridNotice::TypeChanged);
    return true;
  }
  // The delete choice counts as an empty cell; once both cells of a point row are empty,
  // PointsText leaves the row out.
  std::string text = edited == kDeleteRowText ? std::string() : edited;
  if (IsPointType(risk_->m_nType)) {
    const std::int64_t data = cells_.GetItemData(row, column);
    if (data == kMinimumRow) risk_->SetMinimumText(text, true);
    if (data == kMaximumRow) risk_->SetMaximumText(text, true);
    if (risk_->m_nType == kRiskTypeCumulative && column == 1 && data == kPointRow) {
      // The text is rewritten before ApplyPending, which uses it in place of the cell, so the cell
      // and the risk get the same form ending in "%".
      text = RiskDecimalText(risk_->m_pDoc, RiskParseNumber(risk_->m_pDoc, text)) + "%";
      cells_.SetItemText(row, column, text);
    }
    ApplyPending(text, row, column);
  } else {
    if (column != 1) return true;
    ApplyPending(text, row, 1);
  }
  // Preview is posted before Commit, after the risk already has its new values.
  Post(RiskGridNotice::Preview);
  Post(RiskGridNotice::Commit);
  return true;
}

// Needs a risk to be set. The pending text stands in because the cell keeps its old text while the
// editor is open.
std::string CRiskDistributionGrid::PointRowsText(std::string_view pending, int row, int column) const {
  const bool discrete = risk_->m_nType == kRiskTypeDiscrete;
  // A discrete risk has points from row 2 to the last row. The other point types keep the minimum
  // in row 2 and the maximum in the last row, so with 7 rows their points are rows 3 to 5 instead
  // of 2 to 6.
  const int first = discrete ? 2 : 3;
  const int end = discrete ? cells_.RowCount() : cells_.RowCount() - 1;
  PointTexts points;
  for (int r = first; r < end; ++r) {
    std::string value = r == row && column == 0 ? std::string(pending) : cells_.GetItemText(r, 0);
    std::string probability = r == row && column == 1 ? std::string(pending) : cells_.GetItemText(r, 1);
    points.emplace_back(std::move(value), std::move(probability));
  }
  return PointsText(*risk_, points);
}

void CRiskDistributionGrid::ApplyPending(std::string_view text, int row, int column) {
  if (risk_ == nullptr || row < 1) return;
  if (IsPointType(risk_->m_nType)) {
    // The limits go first because PointRowsText below formats them from the risk.
    if (risk_->m_nType != kRiskTypeDiscrete) {
      if (row == 2) risk_->SetMinimumText(text, false);
      if (row == cells_.RowCount() - 1) risk_->SetMaximumText(text, false);
    }
    SetFromText(*risk_, PointRowsText(text, row, column), false);
    return;
  }
  if (column != 1) return;
  // All parameter rows are written again, not just the edited one, so the risk matches the grid as
  // a whole.
  for (int r = 1; r < cells_.RowCount(); ++r)
    SetGridRowText(*risk_, r, r == row ? text : std::string_view(cells_.GetItemText(r, 1)), false);
}

void CRiskDistributionGrid::CharTyped(std::string_view character, bool control) {
  if (control || risk_ == nullptr) return;
  const GridCellPos focus = cells_.FocusCell();
  // Blanks are trimmed away and change nothing. Any other character is applied as the cell's whole
  // text, as it replaces the old content.
  const std::string text = Trimmed(character);
  if (!cells_.IsValid(focus.row, focus.column) || !cells_.IsCellEditable(focus.row, focus.column) || text.empty())
    return;
  if (focus.row == 0) return;
  ApplyPending(text, focus.row, focus.column);
  Post(RiskGridNotice::Preview);
}

// Unlike CharTyped this takes empty text as well, so clearing the editor reaches the risk.
void CRiskDistributionGrid::EditorTextChanged(std::string_view text) {
  const GridCellPos focus = cells_.FocusCell();
  if (risk_ == nullptr || focus.row < 1 || !cells_.IsCellEditable(focus.row, focus.column)) return;
  ApplyPending(text, focus.row, focus.column);
  Post(RiskGridNotice::Preview);
}

void CRiskDistributionGrid::TypeSelected(std::string_view name) {
  if (risk_ == nullptr) return;
  const std::string before = FormatDistribution(*risk_);
  risk_->m_nType = DistributionTypeOfName(name);
  // Picking the type the risk already has leaves its text equal and posts nothing.
  if (FormatDistribution(*risk_) != before) Post(RiskGridNotice::TypeChanged);
}

void CRiskDistributionGrid::InsertPoint() {
  const GridCellPos focus = cells_.FocusCell();
  if (risk_ == nullptr || !IsPointType(risk_->m_nType) || focus.row < 2) return;
  const bool discrete = risk_->m_nType == kRiskTypeDiscrete;
  const int first = discrete ? 2 : 3;
  const int end = discrete ? cells_.RowCount() : cells_.RowCount() - 1;
  PointTexts points;
  for (int r = first; r < end; ++r) {
    // The focus row is added twice, which makes the copy: with points in rows 2, 3 and 4 and the
    // focus on 3, the list becomes 2, 3, 3, 4.
    if (r == focus.row) points.emplace_back(cells_.GetItemText(r, 0), cells_.GetItemText(r, 1));
    points.emplace_back(cells_.GetItemText(r, 0), cells_.GetItemText(r, 1));
  }
  // On the minimum or maximum row the copy is a point next to that end.
  const std::pair<std::string, std::string> copy{cells_.GetItemText(focus.row, 0), cells_.GetItemText(focus.row, 1)};
  if (focus.row < first) points.insert(points.begin(), copy);
  if (focus.row >= end) points.push_back(copy);
  SetFromText(*risk_, PointsText(*risk_, points), true);
  Refill();
}

// The risk is rebuilt from the remaining rows. A refused deletion warns and leaves both risk and
// grid as they were.
void CRiskDistributionGrid::DeletePoint(IPrompt& prompt) {
  const GridCellPos focus = cells_.FocusCell();
  if (risk_ == nullptr || !IsPointType(risk_->m_nType) || focus.row < 2) return;
  const std::int64_t data = cells_.GetItemData(focus.row, 0);
  if (data == kMinimumRow) return ShowWarning(prompt, kStrCannotDeleteMinimum);
  if (data == kMaximumRow) return ShowWarning(prompt, kStrCannotDeleteMaximum);
  const bool discrete = risk_->m_nType == kRiskTypeDiscrete;
  const int first = discrete ? 2 : 3;
  const int end = discrete ? cells_.RowCount() : cells_.RowCount() - 1;
  PointTexts points;
  for (int r = first; r < end; ++r)
    if (r != focus.row) points.emplace_back(cells_.GetItemText(r, 0), cells_.GetItemText(r, 1));
  SetFromText(*risk_, PointsText(*risk_, points), true);
  Refill();
  // Deleting near the end can leave the old focus row outside the grid; the focus then goes to the
  // last row, in the same column.
  if (!cells_.IsValid(focus.row, focus.column) && cells_.RowCount() > 0)
    cells_.SetFocusCell({cells_.RowCount() - 1, focus.column});
}

}  // namespace quel
