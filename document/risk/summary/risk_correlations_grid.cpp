/*
 * Shows one risk's correlations as sortable rows and turns typed text into coefficients. Fill
 * makes a row for each entry in the risk's map whose key SetPartners has registered, so
 * SetPartners has to come first. Typed characters, editor text and accepted edits share one
 * conversion, which changes the pair at once. The owner's handler is called only from posted
 * calls, and an accepted edit also posts a rebuild of the rows.
 */
#include "document/risk/summary/risk_correlations_grid.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

#include "document/task_edit/cell_editor_ports.h"
#include "model/dates/plan_number_format.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/risk.h"
#include "risk/texts/risk_descriptions.h"

namespace quel {

namespace {

constexpr int kPartnerColumn = 0;
constexpr int kCoefficientColumn = 1;
constexpr int kPartnerColumnWidth = 250;

// The cells' texts as whole numbers ("-30%" is -30).
int CompareCoefficientTexts(std::string_view a, std::string_view b) {
  // Reads up to the first character that is not part of a whole number, so "100%" sorts after
  // "20%", which plain text order would reverse. Text without a number counts as 0.
  const auto leading = [](std::string_view text) {
    long value = 0;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  const long left = leading(a);
  const long right = leading(b);
  return left < right ? -1 : (left > right ? 1 : 0);
}

}  // namespace

// Leaves the output untouched on failure. The number is read with a decimal point whatever the
// locale, and text after it is ignored apart from the search for "%".
bool ReadCorrelationCoefficient(std::string_view text, double& coefficient) {
  std::string_view rest = text;
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  // from_chars accepts a minus sign but no plus sign.
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error != std::errc() || end == rest.data()) return false;
  // "0.3", "30" and "30%" all give 0.3. The limits themselves are coefficients, so "1" is 1.0
  // while "1%" is 0.01.
  if (text.find('%') != std::string_view::npos || value < -1.0 || value > 1.0) value /= 100.0;
  coefficient = value;
  return true;
}

CRiskCorrelationsGrid::CRiskCorrelationsGrid(IDeferredCalls& calls, const PlanNumberFormat& numbers,
                                             NoticeHandler handler)
    : calls_(calls), numbers_(numbers), handler_(std::move(handler)) {
  cells_.SetSize(1, 2);
  cells_.SetFixedRowCount(1);
  cells_.SetItemText(0, kPartnerColumn, "Correlated To");
  cells_.SetItemText(0, kCoefficientColumn, "Coefficient");
  // The hook captures this object, so the grid must stay at one address while its cells are in
  // use.
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) { return AcceptEdit(row, column, text); });
  cells_.SetSortCompareHook([](int column) -> GridTextCompare {
    return column == kCoefficientColumn ? &CompareCoefficientTexts : &CompareGridTextNoCase;
  });
}

void CRiskCorrelationsGrid::SetPartners(const std::vector<CRisk*>& partners) {
  byKey_.clear();
  byKey_.reserve(partners.size());
  for (CRisk* partner : partners)
    if (partner != nullptr) byKey_.emplace(partner->m_strKey, partner);  // the first of a key is kept
  hasPartners_ = !partners.empty();
}

CRisk* CRiskCorrelationsGrid::FindRiskByKey(std::string_view key) const {
  const auto found = byKey_.find(std::string(key));
  return found != byKey_.end() ? found->second : nullptr;
}

// Goes through the index stored with the row, not the row number, because sorting puts the rows in
// another order than rowPartners_.
CRisk* CRiskCorrelationsGrid::PartnerOfRow(int row) const {
  if (row < cells_.FixedRowCount() || row >= cells_.RowCount()) return nullptr;
  const std::int64_t at = cells_.GetItemData(row, kPartnerColumn);
  if (at < 0 || static_cast<std::size_t>(at) >= rowPartners_.size()) return nullptr;
  return rowPartners_[static_cast<std::size_t>(at)];
}

void CRiskCorrelationsGrid::Fill(CRisk* risk, bool widths, int gridWidth) {
  risk_ = risk;
  rowPartners_.clear();
  if (risk_ != nullptr)
    for (const auto& entry : risk_->m_mapCorrelations)
      if (CRisk* partner = FindRiskByKey(entry.first)) rowPartners_.push_back(partner);
  cells_.SetSize(1 + static_cast<int>(rowPartners_.size()), 2);
  cells_.SetItemText(0, kPartnerColumn, "Correlated To");
  cells_.SetItemText(0, kCoefficientColumn, "Coefficient");
  for (std::size_t i = 0; i < rowPartners_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const CRisk& partner = *rowPartners_[i];
    // The dereference holds as long as a partner's key is still the one SetPartners filed it
    // under.
    const double coefficient = *risk_->m_mapCorrelations.Find(partner.m_strKey);
    cells_.SetItemText(row, kPartnerColumn, GetOwnerDescription(partner));
    // Coefficients are stored as fractions and shown as percentages without decimals: 0.3 is
    // formatted from 30.
    cells_.SetItemText(row, kCoefficientColumn,
                       numbers_.FormatNumber(coefficient * 100.0, PlanNumberFormat::kStylePercent, 0));
    cells_.SetItemData(row, kPartnerColumn, static_cast<std::int64_t>(i));
    cells_.SetReadOnly(row, kPartnerColumn, true);
  }
  cells_.SortItems(kPartnerColumn, true);
  if (widths) {
    cells_.SetColumnWidth(kPartnerColumn, kPartnerColumnWidth);
    cells_.ExpandColumnsToFit(gridWidth);
  }
  // Forgets the remembered partner once it has no row. Only addresses are compared, so the partner
  // itself is not touched.
  if (selectedPartner_ != nullptr && std::find(rowPartners_.begin(), rowPartners_.end(), selectedPartner_) == rowPartners_.end())
    selectedPartner_ = nullptr;
}

bool CRiskCorrelationsGrid::SetCoefficientFromText(std::string_view text, int row, int column) {
  if (risk_ == nullptr || column != kCoefficientColumn) return false;
  CRisk* partner = PartnerOfRow(row);
  double coefficient = 0.0;
  if (partner == nullptr || !ReadCorrelationCoefficient(text, coefficient)) return false;
  SetCorrelation(*risk_, *partner, coefficient);
  return true;
}

CRisk* CRiskCorrelationsGrid::GetSelectedCorrelToRisk() const {
  if (cells_.RowCount() <= cells_.FixedRowCount()) return nullptr;
  const GridCellPos focus = cells_.FocusCell();
  if (focus.IsValid() && focus.row >= cells_.FixedRowCount())
    if (CRisk* partner = PartnerOfRow(focus.row)) return partner;
  // Reached when the focus is missing, on the header or on a row without a partner.
  return PartnerOfRow(cells_.FixedRowCount());
}

// Focusing the header moves the focus but keeps the remembered partner and sends no notice.
void CRiskCorrelationsGrid::FocusCell(int row, int column) {
  if (!cells_.IsValid(row, column)) return;
  cells_.SetFocusCell({row, column});
  if (CRisk* partner = PartnerOfRow(row)) {
    selectedPartner_ = partner;
    Post(CorrelationGridNotice::Changed);
  }
}

// A single character is a complete entry here: "5" stores 0.05 and "1" stores 1.0, while a lone
// "-" is no number and changes nothing.
void CRiskCorrelationsGrid::CharTyped(std::string_view character, bool control) {
  if (control) return;
  std::string_view trimmed = character;
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  const GridCellPos focus = cells_.FocusCell();
  if (SetCoefficientFromText(trimmed, focus.row, focus.column)) Post(CorrelationGridNotice::Typing);
}

// Runs for each intermediate text, so typing 30 stores 0.03 and then 0.3. The rows are not rebuilt
// here, which leaves the open editor alone.
void CRiskCorrelationsGrid::EditorTextChanged(std::string_view text) {
  const GridCellPos focus = cells_.FocusCell();
  if (SetCoefficientFromText(text, focus.row, focus.column)) Post(CorrelationGridNotice::Typing);
}

// Accepts the edit even when the text is no number; nothing is stored then, and the posted refill
// puts the old coefficient back in the cell.
bool CRiskCorrelationsGrid::AcceptEdit(int row, int column, const std::string& text) {
  if (column == kCoefficientColumn && hasPartners_) {
    SetCoefficientFromText(text, row, column);
    Post(CorrelationGridNotice::Changed);
    // The grid shows the stored coefficient once the edit has ended.
    calls_.Post([this] {
      // Uses the risk shown when the call runs, which may differ from the one that was edited.
      Fill(risk_);
      if (handler_) handler_(CorrelationGridNotice::Refilled);
    });
  }
  return true;
}

// The posted call refers to this grid, so the grid must still exist when the call runs.
void CRiskCorrelationsGrid::Post(CorrelationGridNotice notice) {
  calls_.Post([this, notice] {
    if (handler_) handler_(notice);
  });
}

}  // namespace quel
