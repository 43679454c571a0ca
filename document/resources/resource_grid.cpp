// The resources grid: columns, row fill, the selection hook and deletion.
#include "document/resources/resource_grid.h"

#include <algorithm>
#include <array>

#include "core/app/wait_cursor_scope.h"
#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/resources/resource_grid_texts.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/string_ids.h"
#include "risk/risk.h"

namespace quel {

namespace {

// Keeps a table of cells in step with the plan's resource records, with the record's index stored
// as item data in column 0 of its row. SetupColumns picks the view's field order and must run
// before rows are filled, since FillRow asks FieldOf what to write. A selection enters through
// OnSelecting, which works out the captions and panel indices, then the cell's choices, and last
// calls the selected hook so that the owner can read Panels(). Deletion goes through the document,
// renumbers the stored indices to match the shortened record list, and is followed by the refresh
// hook.
constexpr std::array<int, CGridResources::kColumns> kStandardFields = {
    kResFieldId,     kResFieldDescription, kResFieldCalendar, kResFieldLoading,   kResFieldCalculatedCost,
    kResFieldUnit,   kResFieldIsType,      kResFieldCanAssign, kResFieldSupply,   kResFieldLevel};
// The position is the column and the value the field code, so the same column can differ by view:
// column 4 is the calculated cost in the standard view and the cost in this one.
constexpr std::array<int, CGridResources::kColumns> kAdvancedFields = {
    kResFieldId,   kResFieldDescription,     kResFieldType, kResFieldLoading,  kResFieldCost,
    kResFieldCostUncertainty, kResFieldUnit, kResFieldCalendar, kResFieldSupply, kResFieldLevel};
// Column widths in thirds of the default width, per view.
constexpr std::array<double, CGridResources::kColumns> kStandardWidths = {3, 4.5, 2, 1.6, 1.7, 1.7, 1.5, 1, 1, 3 / 3.5};
// Indexed by column, not by field, so reordering a field table means reordering its widths too. An
// entry of 4.5 gives one and a half default widths.
constexpr std::array<double, CGridResources::kColumns> kAdvancedWidths = {3, 4.5, 2.8, 1.6, 2, 1.9, 1.7, 2, 1, 3 / 3.5};

}  // namespace

// A true result also guarantees that SubResources is not empty, which UpdatePanels relies on when
// it takes the front entry.
bool IsTypedResource(const CBrenmoDoc& document, const CResource& resource) {
  if (resource.SubResources.empty()) return false;
  const CResource* first = document.GetRecords().TryGetResource(resource.SubResources.front().Resource);
  return first != nullptr && first->IsSystemType;
}

CGridResources::CGridResources(CBrenmoDoc& document) : document_(document) {
  // Ended edits reach ValidateEdit through this hook. It captures this, so the grid object must
  // not move while the cells hold it.
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) {
    return ValidateEdit(row, column, text);
  });
}

void CGridResources::SetupColumns(int view) {
  view_ = view;
  const auto& fields = view == kResourceAdvancedView ? kAdvancedFields : kStandardFields;
  const auto& widths = view == kResourceAdvancedView ? kAdvancedWidths : kStandardWidths;
  fields_.assign(fields.begin(), fields.end());
  // This drops the resource rows, but remembered_ is left alone so that a refill can find the same
  // resource again.
  cells_.SetSize(1, kColumns);
  cells_.SetFixedRowCount(1);
  const std::string headers = LoadResString(kStrResourceGridHeaders);
  for (int column = 0; column < kColumns; ++column) {
    // The header string is indexed by field code, so both views share it whatever their column
    // order.
    cells_.SetItemText(0, column, GetHashToken(headers, fields_[static_cast<std::size_t>(column)]));
    if (GridCell* cell = cells_.Cell(0, column)) cell->format |= kTextWordBreak;
    cells_.SetColumnWidth(column, static_cast<int>(GridCellModel::kDefaultColumnWidth *
                                                   widths[static_cast<std::size_t>(column)] / 3));
  }
  // Zero is also a valid resource index, which is why ResourceOfRow rules out row 0 before it
  // reads the item data.
  cells_.SetItemData(0, 0, 0);
  cells_.SetHeaderSort(true);
  // The last row is kept out of sorting because it is the place of the entry row.
  cells_.SetSortLastRow(false);
  selectedRows_.clear();
}

// Before SetupColumns has run, fields_ is empty and the answer is -1 for any column.
int CGridResources::FieldOf(int column) const {
  return column >= 0 && column < static_cast<int>(fields_.size()) ? fields_[static_cast<std::size_t>(column)] : -1;
}

int CGridResources::ColumnOf(int field) const {
  const auto found = std::find(fields_.begin(), fields_.end(), field);
  return found == fields_.end() ? -1 : static_cast<int>(found - fields_.begin());
}

int CGridResources::ResourceOfRow(int row) const {
  if (row <= 0 || row >= cells_.RowCount()) return -1;
  return static_cast<int>(cells_.GetItemData(row, 0));
}

int CGridResources::RowOfResource(int resource) const {
  // Without this test, a search for -1 would match the entry row, whose item data is -1.
  if (resource < 0) return -1;
  for (int row = 1; row < cells_.RowCount(); ++row) {
    if (ResourceOfRow(row) == resource) return row;
  }
  return -1;
}

void CGridResources::AddEntryRow() {
  const int row = cells_.RowCount();
  cells_.SetRowCount(row + 1);
  // The -1 is what marks the entry row; ResourceOfRow and IsEntryRow depend on it.
  cells_.SetItemData(row, 0, -1);
}

void CGridResources::FillRow(int row, int resource) {
  if (resource < 0) resource = ResourceOfRow(row);
  const CResource* record = document_.GetRecords().TryGetResource(resource);
  // An entry row has no record and is left untouched. The row check also covers the cell access
  // below.
  if (record == nullptr || row <= 0 || row >= cells_.RowCount()) return;
  cells_.SetItemData(row, 0, resource);
  const bool typed = IsTypedResource(document_, *record);
  for (int column = 0; column < kColumns; ++column) {
    const int field = FieldOf(column);
    GridCell* cell = cells_.Cell(row, column);
    cell->text = ResourceFieldText(document_, *record, field);
    if (field == kResFieldCost || field == kResFieldSupply || field == kResFieldCalculatedCost)
      cell->format |= kTextRight;
    if (field == kResFieldLevel || field == kResFieldIsType || field == kResFieldCanAssign)
      cell->format |= kTextCentre;
    bool readOnly = field == kResFieldCalculatedCost;
    // Cost and its uncertainty can be edited only when the resource is typed; the calculated cost
    // stays read-only in either case.
    if (field == kResFieldCost || field == kResFieldCostUncertainty) readOnly = !typed;
    cells_.SetReadOnly(row, column, readOnly);
  }
}

// Sorted and without duplicates, so that deletion can walk the rows from the bottom and meet each
// one once: {4, 2, 4} becomes {2, 4}.
void CGridResources::SetSelectedRows(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  selectedRows_ = std::move(rows);
}

std::vector<int> CGridResources::SelectedRows() const {
  std::vector<int> rows;
  for (const int row : selectedRows_) {
    // The stored rows may be older than the last deletion, so numbers now outside the grid are
    // dropped, as is the header.
    if (row > 0 && row < cells_.RowCount()) rows.push_back(row);
  }
  if (rows.empty() && cells_.FocusCell().row > 0) rows.push_back(cells_.FocusCell().row);
  return rows;
}

void CGridResources::Refresh() {
  if (refresh_) refresh_();
}

void CGridResources::ReleaseRisk() {
  if (releaseRisk_) releaseRisk_();
}

// The order matters. The focus is set first because UpdatePanels counts SelectedRows, which may
// fall back to it, and the hook runs last because its receiver reads the finished panels. The
// header takes the focus but leaves the panels as they were, and the entry row does not replace
// the remembered resource.
void CGridResources::OnSelecting(int row, int column) {
  cells_.SetFocusCell({row, column});
  if (row <= 0 || row >= cells_.RowCount()) return;
  const int resource = ResourceOfRow(row);
  if (resource >= 0) remembered_ = resource;
  UpdatePanels(row);
  SetChoicesFor(row, column);
  if (selected_) selected_();
}

void CGridResources::UpdatePanels(int row) {
  // Starts from a fresh value, so a panel that is not set below gets -1 and nothing carries over
  // from the previous selection.
  ResourcePanels panels;
  const CResource* record = document_.GetRecords().TryGetResource(ResourceOfRow(row));
  const bool advanced = view_ == kResourceAdvancedView;
  if (record != nullptr)
    panels.details = Format(LoadResString(kStrResourceDetailsFor), record->ID, record->Description);
  panels.advancedCaption = advanced;
  const bool oneRow = SelectedRows().size() <= 1;
  const bool typed = record != nullptr && IsTypedResource(document_, *record);
  // With several rows selected, neither the sub-resource nor the supply panel names a resource. A
  // typed resource in the advanced view has no team list either, as its first entry holds the
  // type.
  const bool subWanted = oneRow && record != nullptr && !(advanced && typed);
  const bool supplyWanted = oneRow && record != nullptr && record->SupplyType == kSupplyProfiled;
  const int resource = ResourceOfRow(row);
  panels.supplyCaption = LoadResString(supplyWanted ? kStrProfiledSupplyCaption : kStrNoProfiledSupply);
  if (supplyWanted) panels.supplyResource = resource;
  if (subWanted) {
    panels.subResourceCaption = LoadResString(advanced ? kStrTeamResourcesCaption : kStrSubResourcesCaption);
    panels.subResourceResource = resource;
  } else {
    panels.subResourceCaption = LoadResString(kStrNoTeamResources);
  }
  if (advanced && record != nullptr) {
    panels.costCaption = LoadResString(subWanted ? kStrCostUncertaintyCaption : kStrNoCostUncertainty);
    if (typed) {
      // The entry's Code picks the cost panel: a non-negative value naming an existing risk
      // selects the distribution, and a profiled code selects the escalation grid. If neither
      // applies, the caption set above stays.
      const CSubResourceEntry& entry = record->SubResources.front();
      if (entry.Code >= 0 && document_.GetRisk(entry.Code) != nullptr) {
        panels.distributionRisk = entry.Code;
        panels.costCaption = LoadResString(kStrCostDistributionCaption);
      }
      if (IsProfiledSubResourceCode(entry.Code)) {
        panels.costCaption = LoadResString(kStrEscalatingCostProfile);
        panels.escalationResource = resource;
      }
    }
  }
  panels_ = std::move(panels);
}

void CGridResources::SetChoicesFor(int row, int column) {
  std::vector<std::string> choices;
  switch (FieldOf(column)) {
    case kResFieldCalendar:
      // This choice comes first, so the calendar names start at position 1 in the list.
      choices.push_back(LoadResString(kStrNoCalendar));
      for (std::string& name : document_.GetCalendarNames()) choices.push_back(std::move(name));
      break;
    case kResFieldLoading:
      for (int i = 0; i < 4; ++i) choices.push_back(GetHashToken(LoadResString(kStrLoadingNames), i));
      break;
    case kResFieldSupply:
      for (const int i : {0, 1, 2}) choices.push_back(GetHashToken(LoadResString(kStrSupplyKinds), i));
      break;
    case kResFieldLevel:
    case kResFieldIsType:
    case kResFieldCanAssign:
      choices = {LoadResString(kStrYes), LoadResString(kStrNo)};
      break;
    case kResFieldType:
      choices.push_back(LoadResString(kStrTeamType));
      // Gathered from the records on each selection, so a type added or renamed since then shows
      // up the next time the cell is selected.
      for (int r = 0; r < document_.GetRecords().GetResourceCount(); ++r) {
        const CResource* type = document_.GetResource(r);
        if (type->IsSystemType) choices.push_back(type->Description);
      }
      break;
    case kResFieldCostUncertainty:
      for (const int i : {0, 1, 2}) choices.push_back(GetHashToken(LoadResString(kStrCostUncertaintyKinds), i));
      break;
    default:
      // The remaining fields are typed freely, so their cells keep their class and get no list.
      return;
  }
  if (cells_.SetCellClass(row, column, "CGridCellCombo")) cells_.SetChoices(row, column, std::move(choices));
}

void CGridResources::PressDelete() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  if (rows.size() == 1) {
    const CResource* record = document_.GetRecords().TryGetResource(ResourceOfRow(rows.front()));
    if (record == nullptr) return;  // the entry row alone: nothing to delete
    PromptRequest request;
    request.text = Format(LoadResString(kStrDeleteOneResource), record->ID, record->Description);
    request.caption = LoadResString(kStrApplicationTitle);
    request.buttons = PromptButtons::YesNo;
    request.icon = PromptIcon::Question;
    request.defaultResult = PromptResult::No;
    if (document_.Context().Prompt().Ask(request).result != PromptResult::Yes) return;
    DeleteResourceRow(rows.front(), true, true, false);
    Refresh();
  } else {
    DeleteSeveralRows();
  }
  // No panel may go on showing a record that has gone.
  const GridCellPos focus = cells_.FocusCell();
  // The old focus row may be gone: with three rows left, focus row 5 becomes row 2. The inner min
  // keeps the lower bound from exceeding the upper when the header alone remains, where both are
  // 0.
  const int row = std::clamp(focus.row, std::min(1, cells_.RowCount() - 1), cells_.RowCount() - 1);
  selectedRows_.clear();
  OnSelecting(row, std::max(0, focus.column));
}

void CGridResources::DeleteSeveralRows() {
  PromptRequest request;
  request.text = LoadResString(kStrDeleteSelectedResources);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Question;
  request.defaultResult = PromptResult::No;
  if (document_.Context().Prompt().Ask(request).result != PromptResult::Yes) return;
  WaitCursorScope wait(document_.Context());
  const std::vector<int> rows = SelectedRows();
  std::vector<int> deleted;
  deleted.reserve(rows.size());
  bool ask = true;
  // Rows are only noted here and removed after the loop, so the collected numbers stay valid. If
  // rows 2, 4 and 5 are selected and the answer for 4 is Yes to all (-2), row 2 goes without a
  // question.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (ResourceOfRow(*row) < 0) continue;
    const int result = DeleteResourceRow(*row, ask, false, true);
    // Cancelling ends the loop but does not undo earlier deletions; their rows are still removed
    // below.
    if (result == -1) break;
    if (result == -2) ask = false;
    if (result == 1 || result == -2) deleted.push_back(*row);
  }
  // Bottom first, so the rows above keep their numbers.
  for (const int row : deleted) cells_.DeleteRow(row);
  Refresh();
}

int CGridResources::DeleteResourceRow(int row, bool ask, bool removeRow, bool several) {
  const int resource = ResourceOfRow(row);
  if (resource < 0) return 0;
  // Comes before the document is asked, since the deletion may destroy the risk on show; the panel
  // lets go even if the answer is then to keep the resource.
  ReleaseRisk();
  const int result = document_.DeleteResource(resource, ask, several, false);
  if (result == 1 || result == -2) {
    // Indices above the deleted one move down to follow the plan's list. After resource 3 goes,
    // rows holding 4 and 5 hold 3 and 4.
    for (int r = 1; r < cells_.RowCount(); ++r) {
      const int other = ResourceOfRow(r);
      if (other > resource) cells_.SetItemData(r, 0, other - 1);
    }
    if (removeRow) {
      cells_.DeleteRow(row);
    } else {
      // A row left for later removal must lose its index, which would otherwise now name the
      // following resource.
      cells_.SetItemData(row, 0, -1);
    }
    // The remembered index is adjusted in the same way: with resource 3 deleted, 3 becomes -1 and
    // 5 becomes 4. A value just set to -1 cannot pass the next test, as resource is at least 0.
    if (remembered_ == resource) remembered_ = -1;
    if (remembered_ > resource) --remembered_;
  }
  return result;
}

}  // namespace quel
