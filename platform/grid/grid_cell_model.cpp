#include "platform/grid/grid_cell_model.h"

#include <utility>

#include "core/text_format.h"

namespace quel {
namespace {

bool Contains(const CanvasRect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

CanvasRect CheckBoxRect(const GridCell& cell, int cellWidth) {
  const int left = cell.format == kCellFormatCentre ? (cellWidth - kCheckBoxSize) / 2 : 0;
  return CanvasRect{left, 0, left + kCheckBoxSize, kCheckBoxSize};
}

std::optional<CanvasRect> ComboButtonRect(const GridCell& cell, bool editing, int cellWidth, int cellHeight,
                                       int buttonWidth, int buttonHeight) {
  if (cell.readOnly || editing || cellWidth <= buttonWidth || cellHeight < buttonHeight) return std::nullopt;
  return CanvasRect{cellWidth - buttonWidth, 0, cellWidth, buttonHeight};
}

void GridCellModel::SetSize(int rows, int columns) {
  rows_ = rows < 0 ? 0 : rows;
  columns_ = columns < 0 ? 0 : columns;
  cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), GridCell{});
  focus_ = {};
}

bool GridCellModel::IsValid(int row, int column) const {
  return row >= 0 && column >= 0 && row < rows_ && column < columns_;
}

std::size_t GridCellModel::IndexOf(int row, int column) const {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
}

GridCell* GridCellModel::Cell(int row, int column) {
  return IsValid(row, column) ? &cells_[IndexOf(row, column)] : nullptr;
}

const GridCell* GridCellModel::Cell(int row, int column) const {
  return IsValid(row, column) ? &cells_[IndexOf(row, column)] : nullptr;
}

std::string GridCellModel::GetItemText(int row, int column) const {
  const GridCell* cell = Cell(row, column);
  if (cell == nullptr) return {};
  if (cell->type == GridCellType::checkBox && !cell->withText) return cell->checked ? "TRUE" : "FALSE";
  return cell->text;
}

bool GridCellModel::SetItemText(int row, int column, std::string_view text) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return false;
  cell->text = text;
  return true;
}

bool GridCellModel::SetItemData(int row, int column, std::int64_t data) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return false;
  cell->itemData = data;
  return true;
}

std::int64_t GridCellModel::GetItemData(int row, int column) const {
  const GridCell* cell = Cell(row, column);
  return cell == nullptr ? 0 : cell->itemData;
}

bool GridCellModel::SetReadOnly(int row, int column, bool readOnly) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return false;
  cell->readOnly = readOnly;
  return true;
}

bool GridCellModel::IsCellEditable(int row, int column) const {
  const GridCell* cell = Cell(row, column);
  return cell != nullptr && !cell->readOnly;
}

bool GridCellModel::SetChoices(int row, int column, std::vector<std::string> choices) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return false;
  cell->choices = std::move(choices);
  return true;
}

bool GridCellModel::SetTime(int row, int column, const OleDateTime& time) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr || cell->type != GridCellType::dateTime) return false;
  cell->time = time;
  if (!time.IsValid()) {
    cell->text.clear();
  } else if (cell->timeStyle) {
    cell->text = Format("%02d:%02d:%02d", time.GetHour(), time.GetMinute(), time.GetSecond());
  } else {
    cell->text = Format("%02d/%02d/%d", time.GetDay(), time.GetMonth(), time.GetYear());
  }
  return true;
}

OleDateTime GridCellModel::GetTime(int row, int column) const {
  const GridCell* cell = Cell(row, column);
  return cell == nullptr ? OleDateTime() : cell->time;
}

bool GridCellModel::GetCheck(int row, int column) const {
  const GridCell* cell = Cell(row, column);
  return cell != nullptr && cell->checked;
}

bool GridCellModel::SetCheck(int row, int column, bool checked) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return false;
  cell->checked = checked;
  return true;
}

bool GridCellModel::SetCellClass(int row, int column, std::string_view className, bool withTime) {
  GridCell* cell = Cell(row, column);
  const std::optional<GridCellType> type = GridCellTypeOfClass(className);
  if (virtualMode_ || cell == nullptr || !type) return false;
  GridCell made;
  made.type = *type;
  made.CopyContentsFrom(*cell);
  if ((made.type == GridCellType::colour || made.type == GridCellType::calendar) && !made.background) {
    made.background = kWhiteCell;
  }
  if (made.type == GridCellType::dateTime) made.dateOnly = !withTime;
  *cell = std::move(made);
  return true;
}

void GridCellModel::SetFocusCell(GridCellPos cell) {
  if (cell == focus_) return;
  const GridCellPos left = focus_;
  focus_ = IsValid(cell.row, cell.column) ? cell : GridCellPos{};
  if (const GridCell* old = Cell(left.row, left.column); old != nullptr && !KeepsTypeOnFocusLoss(old->type)) {
    SetCellClass(left.row, left.column, GridCellClassName(GridCellType::plain));
  }
}

bool GridCellModel::Validate(int row, int column, const std::string& text) const {
  return !validate_ || validate_(row, column, text);
}

GridEditAction GridCellModel::StartEdit(int row, int column, const GridEditStart& start) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr || cell->readOnly) return GridEditAction::none;
  switch (cell->type) {
    case GridCellType::checkBox: {
      const bool toggles = start.kind == GridEditStart::Kind::space ||
                           (start.kind == GridEditStart::Kind::point &&
                            Contains(CheckBoxRect(*cell, start.cellWidth), start.x, start.y));
      if (toggles) {
        cell->checked = !cell->checked;
        if (checkChanged_) checkChanged_(row, column, cell->checked);
        return GridEditAction::none;
      }
      return cell->withText ? GridEditAction::textBesideBox : GridEditAction::none;
    }
    case GridCellType::colour:
      return GridEditAction::colourDialog;
    case GridCellType::calendar:
      Validate(row, column, std::string());
      return GridEditAction::none;
    case GridCellType::dateTime:
      return GridEditAction::dateEditor;
    case GridCellType::task:
      return GridEditAction::taskEditor;
    case GridCellType::combo:
      return GridEditAction::comboEditor;
    case GridCellType::plain:
      return GridEditAction::textEditor;
  }
  return GridEditAction::none;
}

void GridCellModel::FinishColourChoice(int row, int column, std::optional<ColourRef> chosen) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return;
  if (chosen) cell->background = *chosen;
  Validate(row, column, std::string());
}

bool GridCellModel::CommitText(int row, int column, std::string_view text) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr || cell->readOnly) return false;
  if (beginEdit_) beginEdit_(row, column);
  std::string old = std::move(cell->text);
  cell->text = text;
  if (!Validate(row, column, cell->text)) {
    // The hook may have changed the grid; find the cell again.
    if (GridCell* again = Cell(row, column)) again->text = std::move(old);
    return false;
  }
  if (endEdit_) endEdit_(row, column);
  return true;
}

bool GridCellModel::PressDelete() {
  if (!IsCellEditable(focus_.row, focus_.column)) return false;
  return CommitText(focus_.row, focus_.column, kDeleteRowText);
}

}  // namespace quel
