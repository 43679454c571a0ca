// The sub-resource grid: columns, rows, lookups and the selection hook.
#include "document/resources/sub_resource_grid.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/resources/rates_grid.h"
#include "document/resources/resource_grid.h"
#include "document/resources/resource_grid_texts.h"
#include "document/resources/resource_risk_panel.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {

namespace {

// Turns the stored sub-resource entries of one resource into grid rows and keeps the captions and
// side panels in step with the focused row. SetupColumns lays out the header for a view, then Fill
// sets resource_ and builds the member rows and the entry row below it. A row is tied to its entry
// by the member number held as item data in column 0, not by its position, and the lookups go
// through that number. A focus move comes in through OnSelecting, a finished edit through the hook
// set in the constructor.
constexpr int kHeaderCostUncertainty = 11;

}  // namespace

std::string ResourceIdDescription(const CBrenmoDoc& document, int resource) {
  const CResource* record = document.GetRecords().TryGetResource(resource);
  return record != nullptr ? Format("%s - %s", record->ID, record->Description) : std::string();
}

// The two passes matter: an exact ID anywhere in the table wins over an earlier prefix match. With
// "AB - Bricks" before "A - Anchor", typing "A" finds the second. A choice picked from the combo,
// such as "A - Anchor", is no ID and is found by the prefix pass.
int FindResourceByText(const CBrenmoDoc& document, std::string_view text) {
  if (text.empty()) return -1;
  const int count = document.GetRecords().GetResourceCount();
  for (int r = 0; r < count; ++r) {
    if (EqualsNoCase(document.GetResource(r)->ID, text)) return r;
  }
  for (int r = 0; r < count; ++r) {
    if (ResourceIdDescription(document, r).starts_with(text)) return r;
  }
  return -1;
}

void RemoveSubResourceEntry(CBrenmoDoc& document, int resource, int entry) {
  CResource* record = document.GetRecords().TryGetResource(resource);
  if (record == nullptr || entry < 0 || entry >= record->SubResourceCount()) return;
  const int code = record->SubResources[static_cast<std::size_t>(entry)].Code;
  if (code >= 0) document.DeleteRisk(code);
  // The entry is fetched again after DeleteRisk rather than read through the earlier pointer, so
  // the profile test sees its present Code. The risk and the profile have to go while the entry
  // still exists, since its Code is what leads to them.
  CSubResourceEntry& kept = document.GetResource(resource)->SubResources[static_cast<std::size_t>(entry)];
  if (IsProfiledSubResourceCode(kept.Code)) document.RemoveSubResourceProfile(kept);
  document.GetResource(resource)->RemoveSubResource(entry);
  // Risks of the entries after it are found at their new positions.
  document.UpdateRiskCache();
}

CGridSubRes::CGridSubRes(CBrenmoDoc& document) : document_(document) {
  // The hook captures this, so the grid object must stay at the same address for as long as cells_
  // can call it.
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) {
    return ValidateEdit(row, column, text);
  });
}

void CGridSubRes::SetupColumns(int view) {
  view_ = view;
  const bool standard = view != kResourceAdvancedView;
  cells_.SetSize(0, 0);
  cells_.SetSize(1, standard ? 3 : 2);
  cells_.SetFixedRowCount(1);
  if (standard) {
    cells_.SetItemText(0, 2, GetHashToken(LoadResString(kStrResourceGridHeaders), kHeaderCostUncertainty));
    // Column 2 copies the width of column 1 before that one is narrowed below. Starting from 90
    // each, the columns end as 180, 60 and 90.
    cells_.SetColumnWidth(2, cells_.GetColumnWidth(1));
    for (int column = 0; column < 3; ++column) cells_.Cell(0, column)->format |= kTextWordBreak;
  }
  cells_.SetItemText(0, 0, LoadResString(kStrSubResourceHeader));
  cells_.SetItemText(0, 1, LoadResString(kStrAmountHeader));
  cells_.SetColumnWidth(0, 2 * cells_.GetColumnWidth(0));
  cells_.SetColumnWidth(1, cells_.GetColumnWidth(1) * 2 / 3);
  cells_.SetHeaderSort(true);
  // The last row is the entry row and has to stay at the bottom when a header sort reorders the
  // members.
  cells_.SetSortLastRow(false);
}

void CGridSubRes::Fill(int resource) {
  const CResource* record = document_.GetRecords().TryGetResource(resource);
  // An unknown resource is stored as -1, so later lookups through resource_ find no record and the
  // edit methods refuse.
  resource_ = record != nullptr ? resource : -1;
  enabled_ = record != nullptr;
  cells_.SetRowCount(1);
  if (record != nullptr) {
    for (const CSubResourceEntry& entry : record->SubResources) {
      const int row = cells_.RowCount();
      cells_.SetRowCount(row + 1);
      FillRow(row, entry);
    }
    AddEntryRow();
    details_ = LoadResString(kStrNoSubResourceSelected);
  } else {
    details_.clear();
  }
  if (width_ > 0) cells_.ExpandColumnsToFit(width_);
}

void CGridSubRes::RefillRows() {
  const CResource* record = document_.GetRecords().TryGetResource(resource_);
  if (record == nullptr) return;
  // Rows are rewritten in place and none is added or dropped. With 3 entries and 5 rows (header, 3
  // members, entry row) the limit is min(3, 4) = 3, which leaves the entry row alone. The rows
  // return to list order, and FillRow renews the member number with the text so the two still
  // agree.
  const int rows = std::min(record->SubResourceCount(), cells_.RowCount() - 1);
  for (int row = 1; row <= rows; ++row) FillRow(row, record->SubResources[static_cast<std::size_t>(row - 1)]);
}

void CGridSubRes::FillRow(int row, const CSubResourceEntry& entry) {
  if (row <= 0 || row >= cells_.RowCount()) return;
  cells_.SetItemData(row, 0, entry.Resource);
  cells_.SetItemText(row, 0, ResourceIdDescription(document_, entry.Resource));
  // A profiled entry shows the amount of its first period, taken from the profile; other entries
  // show their own Amount.
  const double amount = IsProfiledSubResourceCode(entry.Code) ? document_.GetSubResourceAmount(entry, 0) : entry.Amount;
  cells_.SetItemText(row, 1, document_.FormatDecimalTrimmed(amount));
  GridCell* cell = cells_.Cell(row, 1);
  cell->format |= kTextRight;
  cell->background = kWhiteCell;
  // AddMember turns the entry row into a member row through this method, so the read-only state
  // set by AddEntryRow must be lifted here.
  cells_.SetReadOnly(row, 1, false);
  if (cells_.ColumnCount() > 2) cells_.SetItemText(row, 2, CostUncertaintyText(document_, entry));
}

void CGridSubRes::AddEntryRow() {
  const int row = cells_.RowCount();
  cells_.SetRowCount(row + 1);
  // The -1 marks the entry row: RowMember returns it, and ValidateEdit then treats typed text as a
  // new member. The amount stays read-only until there is an entry to hold it.
  cells_.SetItemData(row, 0, -1);
  cells_.SetReadOnly(row, 1, true);
}

int CGridSubRes::RowMember(int row) const {
  if (row <= 0 || row >= cells_.RowCount()) return -1;
  return static_cast<int>(cells_.GetItemData(row, 0));
}

// Searches by member because a sorted grid no longer has entry n on row n + 1. If two entries name
// the same member, both rows lead to the first one, which is why edits refuse duplicates.
int CGridSubRes::EntryIndexOfRow(int row) const {
  const CResource* record = document_.GetRecords().TryGetResource(resource_);
  const int member = RowMember(row);
  if (record == nullptr || member < 0) return -1;
  for (int e = 0; e < record->SubResourceCount(); ++e) {
    if (record->SubResources[static_cast<std::size_t>(e)].Resource == member) return e;
  }
  return -1;
}

// The pointer reaches into the resource's own list, so look it up again after a call that adds or
// removes entries.
CSubResourceEntry* CGridSubRes::GetRowEntry(int row) {
  const int entry = EntryIndexOfRow(row);
  return entry < 0 ? nullptr : &document_.GetResource(resource_)->SubResources[static_cast<std::size_t>(entry)];
}

bool CGridSubRes::CreatesLoop(int resource) const {
  if (resource == resource_) return true;
  // The plan's own check walks the lists with a visited set, so cyclic data
  // read from another program cannot send it round for ever.
  return !document_.CanAddSubResource(resource_, resource);
}

bool CGridSubRes::IsAlreadyAssigned(int row, int resource) const {
  const CResource* record = document_.GetRecords().TryGetResource(resource_);
  if (record == nullptr) return false;
  // On the entry row this is -1, so no entry is skipped. On a member row the row's own entry is
  // skipped, which lets the user type the same resource again without a refusal.
  const int own = EntryIndexOfRow(row);
  for (int e = 0; e < record->SubResourceCount(); ++e) {
    if (e != own && record->SubResources[static_cast<std::size_t>(e)].Resource == resource) return true;
  }
  return false;
}

void CGridSubRes::OnSelecting(int row, int column) {
  cells_.SetFocusCell({row, column});
  if (row < 0) return;
  const CSubResourceEntry* entry = GetRowEntry(row);
  const CResource* shown = document_.GetRecords().TryGetResource(resource_);
  const CResource* member = entry != nullptr ? document_.GetRecords().TryGetResource(entry->Resource) : nullptr;
  if (shown != nullptr && member != nullptr) {
    details_ = Format(LoadResString(kStrSubResourceDetailsFor), shown->ID, member->ID);
  } else {
    details_ = LoadResString(kStrNoSubResourceSelected);
  }
  if (view_ != kResourceAdvancedView) ShowCostPanels(row);
  SetChoicesFor(row, column);
}

void CGridSubRes::ShowCostPanels(int row) {
  const int index = EntryIndexOfRow(row);
  const CSubResourceEntry* entry = GetRowEntry(row);
  costCaption_ = LoadResString(kStrNoCostUncertainty);
  // A Code of 0 or more names a risk, so it is tested before GetRisk is called. A row without an
  // entry gives a null risk and no escalation, which hides both panels.
  CRisk* risk = entry != nullptr && entry->Code >= 0 ? document_.GetRisk(entry->Code) : nullptr;
  if (panel_ != nullptr) {
    panel_->SetRisk(risk);
    panel_->SetShown(risk != nullptr);
    if (risk != nullptr) costCaption_ = LoadResString(kStrCostDistributionCaption);
    panel_->Refresh();
  }
  const bool escalated = entry != nullptr && IsProfiledSubResourceCode(entry->Code);
  if (rates_ != nullptr) {
    if (escalated) rates_->Fill(resource_, index);
    rates_->SetShown(escalated);
  }
  if (escalated) costCaption_ = LoadResString(kStrEscalatingCostProfile);
}

void CGridSubRes::SetChoicesFor(int row, int column) {
  if (row < 1 || column == 1 || !cells_.IsValid(row, column)) return;
  std::vector<std::string> choices;
  if (column == 0) {
    const CResource* shown = document_.GetRecords().TryGetResource(resource_);
    if (shown == nullptr) return;
    const bool advanced = view_ == kResourceAdvancedView;
    for (int r = 0; r < document_.GetRecords().GetResourceCount(); ++r) {
      const CResource* candidate = document_.GetResource(r);
      if (r == resource_) continue;
      bool member = false;
      for (const CSubResourceEntry& entry : shown->SubResources) member = member || entry.Resource == r;
      // Members already in the list are left out, but loops are not tested here; CheckedMember
      // refuses those when the choice is made.
      if (member) continue;
      if (advanced && (!candidate->IsSystemAssignable || candidate->IsSystemType)) continue;
      choices.push_back(ResourceIdDescription(document_, r));
    }
    // The row's own member was skipped above as already present, so it is put back at the end,
    // whatever the advanced filter says. Without it the combo could not offer the cell's current
    // value.
    if (const CSubResourceEntry* entry = GetRowEntry(row)) choices.push_back(ResourceIdDescription(document_, entry->Resource));
  } else {
    const std::string kinds = LoadResString(kStrCostUncertaintyKinds);
    for (int i = 0; i < CountHashTokens(kinds); ++i) choices.push_back(GetHashToken(kinds, i));
  }
  if (cells_.SetCellClass(row, column, "CGridCellCombo")) cells_.SetChoices(row, column, std::move(choices));
}

void CGridSubRes::ReleasePanelRisk() {
  if (panel_ != nullptr) panel_->Release();
}

void CGridSubRes::Refresh() {
  if (refresh_) refresh_();
}

}  // namespace quel
