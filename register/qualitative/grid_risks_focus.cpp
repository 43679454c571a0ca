/*
 * Sorts the risk rows on a title click and follows the focus from cell to cell. A sort reads
 * risks, texts and item data from the rows, orders an index over them and fills the rows again in
 * that order. A focus change makes the row's risk the current one in the grid, the register and
 * the sub-pages, updates the status line and, if the cell is editable and has a list, turns it
 * into a combo with the allowed values.
 */
#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "register/qualitative/grid_risks.h"
#include "register/qualitative_risk.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// How a column's cells compare: as lower-case text, as whole-number IDs, by the cell's item data,
// or by the number its text shows.
enum class RiskSortKind { text, digits, key, number };

RiskSortKind SortKindOf(int id) {
  namespace c = risk_column;
  if (id == c::kId) return RiskSortKind::digits;
  if (id == c::kPreScore || id == c::kPostScore) return RiskSortKind::number;
  // Both tests rely on the order of the column ids: an id placed inside either range is sorted by
  // item data.
  const bool levels = (id >= c::kPreProbability && id <= c::kPreImpactLast) ||
                      (id >= c::kTotalCost && id <= c::kPostImpactLast);
  if (levels || id == c::kStartDate || id == c::kEndDate || id == c::kManageability || id == c::kProximity)
    return RiskSortKind::key;
  return RiskSortKind::text;
}

bool AllDigits(const std::string& text) {
  // Blank text does not count as digits, so a single blank ID makes the whole ID column sort as
  // text.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The level names 1..n of a set.
std::vector<std::string> LevelNames(const CRiskLevel& levels) {
  std::vector<std::string> names;
  // Names start at index 1; level 0 is not offered as a choice.
  for (int level = 1; level <= levels.GetCount(); ++level) names.push_back(levels.shortNames[level]);
  return names;
}

// Splits a resource text at each '#'. Empty parts are kept: "A##B" gives "A", "" and "B", and a
// text without '#' gives one token.
std::vector<std::string> ListTokens(unsigned int id) {
  std::vector<std::string> tokens;
  const std::string list = LoadResString(id);
  std::size_t start = 0;
  for (;;) {
    const std::size_t hash = list.find('#', start);
    tokens.push_back(list.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
    if (hash == std::string::npos) return tokens;
    start = hash + 1;
  }
}

}  // namespace

bool CGridRisks::ClickHeader(int column) {
  // The first click on a column sorts ascending, the second descending, the third ascending again.
  const bool ascending = column == sortColumn_ ? !sortAscending_ : true;
  return SortByColumn(column, ascending);
}

bool CGridRisks::SortByColumn(int column, bool ascending) {
  if (column < 0 || column >= cells_.ColumnCount()) return false;
  Changed();
  const int last = NewRiskRow();
  const int count = last - kRiskGridFirstRiskRow;
  std::vector<CQualitativeRisk*> risks;
  std::vector<std::string> texts;
  std::vector<long long> keys;
  RiskSortKind kind = SortKindOf(ColumnId(column));
  risks.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  // Everything is copied out before the first row is refilled, because refilling overwrites the
  // cells still to be compared.
  for (int row = kRiskGridFirstRiskRow; row < last; ++row) {
    risks.push_back(GetRowRisk(row));
    texts.push_back(cells_.GetItemText(row, column));
    keys.push_back(cells_.GetItemData(row, column));
  }
  // Whole numbers only while every ID is digits: decided once for the sort.
  if (kind == RiskSortKind::digits && !std::all_of(texts.begin(), texts.end(), AllDigits)) kind = RiskSortKind::text;
  std::vector<double> numbers(texts.size(), 0.0);
  if (kind == RiskSortKind::digits || kind == RiskSortKind::number) {
    // As numbers, ID 9 comes before 10; once an ID such as R3 is listed, the texts are compared
    // and "10" comes before "9".
    for (std::size_t i = 0; i < texts.size(); ++i) numbers[i] = std::strtod(texts[i].c_str(), nullptr);
  } else if (kind == RiskSortKind::text) {
    for (std::string& text : texts) text = MakeLower(text);
  }
  std::vector<std::size_t> order(risks.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto less = [&](std::size_t a, std::size_t b) {
    switch (kind) {
      case RiskSortKind::key: return keys[a] < keys[b];
      case RiskSortKind::digits:
      case RiskSortKind::number: return numbers[a] < numbers[b];
      case RiskSortKind::text: return texts[a] < texts[b];
    }
    return false;
  };
  // Descending swaps the arguments instead of negating the result: equal rows must compare false
  // both ways for the sort to be valid, and they keep their present order in either direction.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ascending ? less(a, b) : less(b, a); });
  int row = kRiskGridFirstRiskRow;
  for (const std::size_t index : order) FillRow(risks[index], row++);
  sortColumn_ = column;
  sortAscending_ = ascending;
  if (page_ != nullptr) page_->GridChanged();
  return true;
}

void CGridRisks::OnFocusCellChanged(int row, int column) {
  // The focus is recorded even for title rows, which then leave the current risk unchanged.
  cells_.SetFocusCell({row, column});
  if (!cells_.IsValid(row, column) || row < kRiskGridFirstRiskRow) return;
  // On the empty last row this is null, so the register and the sub-pages are told that no risk is
  // active.
  m_pCurrentRisk = GetRowRisk(row);
  register_.SetActiveRisk(m_pCurrentRisk);
  if (page_ != nullptr) page_->ShowRiskInPages(m_pCurrentRisk);
  ShowSelectedRisk();
  if (m_pCurrentRisk != nullptr) ShowChoices(*m_pCurrentRisk, row, column);
}

void CGridRisks::ShowSelectedRisk() {
  if (m_pCurrentRisk == nullptr)
    register_.SetStatusText(LoadResString(kStrNoRiskSelected));
  else
    register_.SetStatusText(Format(LoadResString(kStrSelectedRisk), m_pCurrentRisk->ID, m_pCurrentRisk->Title));
}

// Runs each time a cell gets the focus, so the lists follow the present scheme, risk type and
// owners.
void CGridRisks::ShowChoices(CQualitativeRisk& risk, int row, int column) {
  namespace c = risk_column;
  if (!cells_.IsCellEditable(row, column)) return;
  const CRiskPID& scheme = register_.m_PID;
  const int id = ColumnId(column);
  std::vector<std::string> choices;
  bool list = true;
  if (id == c::kType) {
    choices = {LoadResString(kStrThreat), LoadResString(kStrOpportunity)};
  } else if (id == c::kPreProbability || id == c::kPostProbability) {
    choices = LevelNames(scheme.probabilityLevels);
  } else if (IsPreImpactColumn(id) || IsPostImpactColumn(id)) {
    choices = LevelNames(scheme.impactLevels);
  } else if (id == c::kResponse) {
    // The responses on offer depend on the risk's type.
    choices = ListTokens(risk.Type == kRiskOpportunity ? kStrOpportunityResponses : kStrThreatResponses);
  } else if (id == c::kStatus) {
    choices = ListTokens(kStrRiskStatusTexts);
  } else if (id == c::kOwner) {
    choices.push_back(LoadResString(kStrUnassigned));
    // Owners come from the cells of all risk rows, after the unassigned text. Names that differ
    // only in case appear once, in the spelling met first.
    for (int other = kRiskGridFirstRiskRow; other < NewRiskRow(); ++other) {
      const std::string owner = cells_.GetItemText(other, column);
      if (owner.empty()) continue;
      if (std::none_of(choices.begin(), choices.end(), [&](const std::string& seen) { return EqualsNoCase(seen, owner); }))
        choices.push_back(owner);
    }
  } else if (id == c::kRbs) {
    // The entries are offered as paths, the form in which an edit of this column is looked up
    // again.
    for (const auto& entry : register_.m_listRBS) choices.push_back(register_.GetRBSPath(entry->guid));
  } else if (IsUserFieldColumn(id)) {
    const std::size_t index = static_cast<std::size_t>(id - c::kUserFirst);
    const UserFieldDefinitions& fields = register_.m_listUserFields;
    // Only code fields have a list; a user field of another type leaves the cell as it is.
    list = index < fields.size() && fields[index].Type == kUserFieldCodeType;
    if (list) choices = fields[index].ListValues;
  } else if (id == c::kManageability) {
    choices = LevelNames(scheme.manageabilityLevels);
  } else {
    list = false;
  }
  if (!list) return;
  cells_.SetCellClass(row, column, GridCellClassName(GridCellType::combo));
  cells_.SetChoices(row, column, std::move(choices));
}

}  // namespace quel
