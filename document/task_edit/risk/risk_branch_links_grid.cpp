/*
 * Turns typing in the percent column into probabilities of the risk's link or task-existence
 * entries while the cell editor is still open. CharTyped, EditorTextChanged and the edit hooks
 * read text with ReadGridPercent and hand good values to SetEntry, which finds the entry through
 * the row data of column 0. before_ keeps the risk's text from the first such write until
 * ForgetBeforeText or a different risk clears it, and its presence makes the end of an edit post
 * Commit.
 */
#include "document/task_edit/risk/risk_branch_links_grid.h"

#include <cmath>
#include <utility>

#include "core/text_format.h"
#include "document/task_edit/cell_editor_ports.h"
#include "model/dates/plan_number_format.h"
#include "risk/risk.h"
#include "risk/texts/risk_number_texts.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

constexpr int kPercentColumn = 1;

}  // namespace

// On failure percent is left untouched, so callers may use it only after true. "45%" gives 45 and
// "101" is refused.
bool ReadGridPercent(const CRisk& risk, std::string_view text, double& percent) {
  std::string digits;
  for (char c : text)
    if (c != '%') digits.push_back(c);
  double read = 0.0;
  if (!RiskNumberFormat(risk.m_pDoc).TryParseNumber(digits, read)) return false;
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
  if (!(read >= 0.0 && read <= 100.0)) return false;
  percent = read;
  return true;
}

CRiskBranchAndLinksGrid::CRiskBranchAndLinksGrid(IDeferredCalls& calls, NoticeHandler handler)
    : calls_(calls), handler_(std::move(handler)) {
  cells_.SetBeginEditHook([this](int row, int column) { editStartText_ = cells_.GetItemText(row, column); });
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) { return AcceptEdit(row, column, text); });
  cells_.SetEndEditHook([this](int row, int column) { FinishEdit(row, column); });
}

// Setting the same risk again keeps before_, so a page refresh in the middle of an edit does not
// lose the pending change.
void CRiskBranchAndLinksGrid::SetRisk(CRisk* risk) {
  if (risk != risk_) before_.reset();
  risk_ = risk;
}

void CRiskBranchAndLinksGrid::SetTipText(int row, int column, std::string tip) {
  if (tip.empty()) tips_.erase({row, column});
  else tips_[{row, column}] = std::move(tip);
}

std::string CRiskBranchAndLinksGrid::TipText(int row, int column) const {
  const auto found = tips_.find({row, column});
  return found != tips_.end() ? found->second : std::string();
}

void CRiskBranchAndLinksGrid::Post(ProbabilityGridNotice notice) {
  calls_.Post([this, notice] {
    if (handler_) handler_(notice);
  });
}

// Rows with kNoEntryRow, or with data past the end of the list the risk's kind selects, change
// nothing and post nothing.
void CRiskBranchAndLinksGrid::SetEntry(int row, double percent) {
  if (risk_ == nullptr || !cells_.IsValid(row, 0)) return;
  const std::int64_t entry = cells_.GetItemData(row, 0);
  const bool branch = risk_->m_nKind == kRiskKindBranch;
  const std::size_t count = branch ? risk_->m_lstTaskExist.size() : risk_->m_lstLinkExist.size();
  if (entry < 0 || static_cast<std::size_t>(entry) >= count) return;
  // Taken before the write and not replaced by later keystrokes, so the whole edit is compared
  // with the text from before its first one.
  if (!before_) before_ = FormatDistribution(*risk_);
  const auto at = static_cast<std::size_t>(entry);
  if (branch) risk_->m_lstTaskExist[at].m_dProbability = percent;
  else risk_->m_lstLinkExist[at].m_dProbability = percent;
  Post(ProbabilityGridNotice::Percent);
}

bool CRiskBranchAndLinksGrid::AcceptEdit(int row, int column, const std::string& text) {
  if (column != kPercentColumn) return true;
  double percent = 0.0;
  if (risk_ == nullptr || !ReadGridPercent(*risk_, text, percent)) {
    // The old text comes back: the entry keeps the value it shows, whatever
    // was applied while the editor was open.
    if (risk_ != nullptr && ReadGridPercent(*risk_, editStartText_, percent)) SetEntry(row, percent);
    if (before_) Post(ProbabilityGridNotice::Commit);
    return false;
  }
  // The cell shows whole percents: 33.7 appears as 33%, while SetEntry below still gets 33.7.
  cells_.SetItemText(row, column, Format("%d%%", static_cast<int>(std::trunc(percent))));
  SetEntry(row, percent);
  return true;
}

void CRiskBranchAndLinksGrid::FinishEdit(int row, int column) {
  double percent = 0.0;
  if (column == kPercentColumn && risk_ != nullptr && ReadGridPercent(*risk_, cells_.GetItemText(row, column), percent))
    SetEntry(row, percent);
  if (before_) Post(ProbabilityGridNotice::Commit);
}

void CRiskBranchAndLinksGrid::FocusCell(int row, int column) {
  if (cells_.IsValid(row, column)) cells_.SetFocusCell({row, column});
}

void CRiskBranchAndLinksGrid::CharTyped(std::string_view character) {
  const GridCellPos focus = cells_.FocusCell();
  if (!cells_.IsValid(focus.row, focus.column) || !cells_.IsCellEditable(focus.row, focus.column)) return;
  double percent = 0.0;
  if (focus.column == kPercentColumn && risk_ != nullptr && ReadGridPercent(*risk_, character, percent))
    SetEntry(focus.row, percent);
}

// Unreadable text leaves the last good value in the entry. Typing 150 applies 1, then 15, and
// refuses 150, so the entry stays at 15 until AcceptEdit or FinishEdit settles it.
void CRiskBranchAndLinksGrid::EditorTextChanged(std::string_view text) {
  const GridCellPos focus = cells_.FocusCell();
  if (focus.column != kPercentColumn || !cells_.IsCellEditable(focus.row, focus.column)) return;
  double percent = 0.0;
  if (risk_ != nullptr && ReadGridPercent(*risk_, text, percent)) SetEntry(focus.row, percent);
}

void CRiskBranchAndLinksGrid::EditCancelled() {
  const GridCellPos focus = cells_.FocusCell();
  if (cells_.IsValid(focus.row, focus.column)) FinishEdit(focus.row, focus.column);
}

}  // namespace quel
