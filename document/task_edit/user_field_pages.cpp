/*
 * Shows a task's plan-defined fields in two-column grids, name beside value, and writes edited
 * values back to the task. A page is built with its grids from a page number, and updating it
 * refills each grid from the plan's field table. Filling stores each field's id as item data in
 * the name cell; focus handling and edits read it back from there, so a grid must be filled before
 * either. An edit arrives through the cell model's validate hook and is committed through the
 * owning page. The notes page has no grid and only maps its two boxes to fields and places.
 */
#include "document/task_edit/user_field_pages.h"

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/task_edit/page_grid_colours.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

constexpr int kMinimumWidth = 100;
constexpr int kGridGap = 10;
constexpr int kCurrencyStyle = 2;
constexpr int kCodeStyle = 1;

// The value column takes the remainder, so an odd width loses no pixel: 101 splits into 50 and 51.
void PlaceColumns(GridCellModel& cells, int width) {
  cells.SetColumnWidth(0, width / 2);
  cells.SetColumnWidth(1, width - width / 2);
}

}  // namespace

CUserFieldGrid::CUserFieldGrid(CTaskBoxUserFields& page, int fieldType, unsigned int heading, UserValueForm form)
    : page_(page), fieldType_(fieldType), heading_(heading), form_(form) {
  // The hook captures this, so the grid must keep its address for as long as its cells can call
  // back.
  cells_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
  cells_.SetSize(1, 2);
  cells_.SetFixedRowCount(1);
}

// Gives an empty string without a task. With one, the page must also have a document, since the
// pointer is dereferenced unchecked.
std::string CUserFieldGrid::ValueText(int fieldId) const {
  const CTask* task = page_.GetTask();
  if (task == nullptr) return {};
  const CBrenmoDoc& plan = *page_.GetDocument();
  switch (form_) {
    case UserValueForm::cost:
      return plan.GetTaskFieldText(fieldId, *task, kCurrencyStyle, plan.GetNumberFormat().Settings().costDecimals);
    case UserValueForm::code: return plan.GetTaskFieldText(fieldId, *task, kCodeStyle);
    default: return plan.GetTaskFieldText(fieldId, *task);
  }
}

void CUserFieldGrid::Fill() {
  const CTask* task = page_.GetTask();
  if (task == nullptr) return;
  const CTaskFields& fields = page_.GetDocument()->GetTaskFields();
  std::vector<int> ids;
  // Ids below kBuiltInFieldCount are the built-in fields, so the scan starts just past them.
  for (int id = kBuiltInFieldCount; id < fields.GetCount(); ++id)
    if (fields.GetField(id).Type == fieldType_) ids.push_back(id);
  // Cutting back to the heading row first drops the old value rows, so a cell turned into a list
  // on focus does not carry over to the refilled grid.
  cells_.SetRowCount(1);
  cells_.SetRowCount(static_cast<int>(ids.size()) + 1);
  cells_.SetFixedRowCount(1);
  cells_.SetItemText(0, 1, LoadResString(heading_));
  for (int column = 0; column < 2; ++column) {
    GridCell& cell = *cells_.Cell(0, column);
    cell.readOnly = true;
    cell.background = kPageTitleColour;
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    GridCell& name = *cells_.Cell(row, 0);
    name.text = fields.GetField(ids[i]).LongName;
    name.readOnly = true;
    name.background = kPageLabelColour;
    cells_.SetItemData(row, 0, ids[i]);
    cells_.SetItemText(row, 1, ValueText(ids[i]));
    cells_.SetReadOnly(row, 1, false);
    cells_.Cell(row, 1)->background = kWhiteCell;
    if (form_ == UserValueForm::startDate || form_ == UserValueForm::finishDate) {
      cells_.SetCellClass(row, 1, "CGridCellDateTime", true);
      cells_.Cell(row, 1)->finishSense = form_ == UserValueForm::finishDate;
    }
  }
}

void CUserFieldGrid::SetFocusCell(int row, int column) {
  if (cells_.FocusCell() != GridCellPos{row, column}) cells_.SetFocusCell({row, column});
  // Only value cells below the heading of a code grid become lists.
  if (form_ != UserValueForm::code || row < 1 || column != 1 || page_.GetDocument() == nullptr ||
      !cells_.IsValid(row, column))
    return;
  const CTaskField& field = page_.GetDocument()->GetTaskFields().GetField(static_cast<int>(cells_.GetItemData(row, 0)));
  std::vector<std::string> choices;
  for (int i = 0; i < field.GetCodeValueCount(); ++i) choices.push_back(field.GetCodeValueText(i));
  cells_.SetCellClass(row, column, "CGridCellCombo");
  cells_.SetChoices(row, column, std::move(choices));
}

// Returning false refuses the edit. The name column is accepted with nothing written, while the
// heading row or a missing document is refused.
bool CUserFieldGrid::ValidateEdit(int row, int column, const std::string& text) {
  if (column != 1) return true;
  if (row < 1 || page_.GetDocument() == nullptr) return false;
  const int fieldId = static_cast<int>(cells_.GetItemData(row, 0));
  std::string value = text == kDeleteRowText ? std::string() : text;
  if (form_ == UserValueForm::code && !value.empty()) {
    // Only listed codes are stored; the list shows "code - description".
    const CTaskField& field = page_.GetDocument()->GetTaskFields().GetField(fieldId);
    const int index = field.FindCodeValueText(value);
    // Text matching no listed code becomes empty, and that empty value is still committed.
    value = index >= 0 ? field.GetCodeValue(index) : std::string();
  }
  if (!page_.CommitFieldText(value, fieldId, true)) return false;
  // The page has filled again; the cell shows the page's own form.
  if (cells_.IsValid(row, column)) cells_.SetItemText(row, column, ValueText(fieldId));
  return true;
}

CTaskBoxUserFields::CTaskBoxUserFields(int pageId, int widthCap, int pairGap)
    : pageId_(pageId), widthCap_(widthCap), pairGap_(pairGap) {}

std::unique_ptr<CTaskBoxUserFields> CTaskBoxUserFields::Make(int pageId) {
  struct GridSpec {
    int type;
    unsigned int heading;
    UserValueForm form;
  };
  struct PageSpec {
    int id;
    int cap;
    int pairGap;
    std::vector<GridSpec> grids;
  };
  const PageSpec pages[] = {
      {14, 500, kGridGap,
       {{kFieldTypeStartDate, kStrUserStartDate, UserValueForm::startDate},
        {kFieldTypeFinishDate, kStrUserFinishDate, UserValueForm::finishDate}}},
      {15, 500, 0, {{kFieldTypeDuration, kStrFieldGroupDurations, UserValueForm::plain}}},
      {16, 600, 0, {{kFieldTypeCost, kStrUserCosts, UserValueForm::cost}}},
      {17, 600, 2 * kGridGap,
       {{kFieldTypeInteger, kStrUserIntegers, UserValueForm::plain},
        {kFieldTypeNumber, kStrUserDecimals, UserValueForm::plain}}},
      {18, 500, 0, {{kFieldTypeText, kStrUserTexts, UserValueForm::plain}}},
      {19, 500, 0, {{kFieldTypeCode, kStrUserCodes, UserValueForm::code}}},
  };
  for (const PageSpec& spec : pages) {
    if (spec.id != pageId) continue;
    // The constructor is private, so make_unique cannot reach it. The page needs its final heap
    // address before the grids are made, as each keeps a reference to it.
    std::unique_ptr<CTaskBoxUserFields> page(new CTaskBoxUserFields(spec.id, spec.cap, spec.pairGap));
    for (const GridSpec& grid : spec.grids)
      page->grids_.push_back(std::make_unique<CUserFieldGrid>(*page, grid.type, grid.heading, grid.form));
    return page;
  }
  return nullptr;
}

void CTaskBoxUserFields::UpdatePage() {
  if (GetTask() == nullptr) return;
  for (auto& grid : grids_) grid->Fill();
}

// Below the minimum width the columns keep their earlier widths. At 800 pixels, page 14 is capped
// to 500: each grid gets 250 - 10 = 240, at 0 and 250. At most two places are made, so a third
// grid would index past them.
std::vector<CTaskBoxUserFields::GridPlace> CTaskBoxUserFields::Layout(int clientWidth) {
  if (clientWidth < kMinimumWidth) return {};
  const int capped = clientWidth < widthCap_ ? clientWidth : widthCap_;
  std::vector<GridPlace> places;
  if (grids_.size() == 1) {
    places.push_back({0, capped});
  } else {
    const int width = capped / 2 - pairGap_;
    places.push_back({0, width});
    places.push_back({width + kGridGap, width});
  }
  for (std::size_t i = 0; i < grids_.size(); ++i) PlaceColumns(grids_[i]->Cells(), places[i].width);
  return places;
}

// Any box other than 0 maps to the second notes field.
int CTaskBoxUserNotes::FieldOfBox(int box) { return box == 0 ? task_field::kNotes1 : task_field::kNotes2; }

std::vector<CTaskBoxUserNotes::BoxPlace> CTaskBoxUserNotes::Layout(int clientWidth) {
  if (clientWidth < kMinimumWidth) return {};
  // At 400 pixels the boxes are 190 wide, at 0 and 210, leaving 20 between them.
  return {{0, clientWidth / 2 - kGridGap}, {clientWidth / 2 + kGridGap, clientWidth / 2 - kGridGap}};
}

}  // namespace quel
