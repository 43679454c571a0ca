// Row groups and the outline settings, form buttons, frozen panes and zoom
// of the active window, and the input and error messages of a validation.
#include <algorithm>

#include "platform/spreadsheet/excel/excel_application.h"

namespace quel {

namespace {

// Outline levels go from 0 (not grouped) to 7, as the file format allows.
constexpr std::uint8_t kDeepestOutline = 7;

}  // namespace

// Raises each row by one level from the level it already has, so grouping overlapping ranges nests
// them. A span of more than 1,048,576 rows is ignored.
void ExcelRange::Group() {
  if (range_.last.row - range_.first.row >= (1u << 20)) return;
  for (std::uint32_t r = range_.first.row; r <= range_.last.row; ++r) {
    std::uint8_t level = 0;
    bool hidden = false;
    const auto& rows = sheet_->Rows();
    // The binary search relies on the rows being sorted by row number. A row without an entry
    // counts as level 0 and visible.
    const auto held = std::lower_bound(rows.begin(), rows.end(), r, [](const SheetRow& row, std::uint32_t n) { return row.row < n; });
    if (held != rows.end() && held->row == r) {
      level = held->outlineLevel;
      hidden = held->hidden;
    }
    // Level 2 becomes 3, while 7 stays 7 through the cap. The hidden flag is passed back as read,
    // so grouping does not reveal a hidden row.
    sheet_->SetRowOutline(r, std::min<std::uint8_t>(static_cast<std::uint8_t>(level + 1), kDeepestOutline), hidden);
  }
  book_->MarkChanged();
}

void ExcelOutline::SetAutomaticStyles(bool on) {
  // The settings are read, altered in one field and written back whole, so the two summary
  // placements survive.
  OutlineSettings settings = sheet_->Outline();
  settings.automaticStyles = on;
  sheet_->SetOutline(settings);
}

void ExcelOutline::SetSummaryRow(int place) {
  OutlineSettings settings = sheet_->Outline();
  // Any value other than xlSummaryAbove counts as below.
  settings.summaryRowsBelow = place != xlSummaryAbove;
  sheet_->SetOutline(settings);
}

void ExcelOutline::SetSummaryColumn(int place) {
  OutlineSettings settings = sheet_->Outline();
  settings.summaryColumnsRight = place == xlRight;
  sheet_->SetOutline(settings);
}

ExcelButton ExcelButtons::Add(double left, double top, double width, double height) {
  const std::size_t number = sheet_->Buttons().size() + 1;
  sheet_->Buttons().push_back({left, top, width, height, "Button " + std::to_string(number), {}});
  // The handle keeps the button's position in the list, not its address, since a later Add may
  // move the elements. The first button is "Button 1" at index 0.
  return ExcelButton(*sheet_, number - 1);
}

void ExcelButton::SetOnAction(std::string_view macro) { sheet_->Buttons().at(index_).macro = std::string(macro); }
void ExcelButton::SetCaption(std::string_view caption) { sheet_->Buttons().at(index_).caption = std::string(caption); }

Sheet* ExcelWindow::ActiveSheet() const {
  ExcelWorkbook* book = application_.ActiveWorkbook();
  if (book == nullptr || book->Model().SheetCount() == 0) return nullptr;
  Workbook& model = book->Model();
  // Marks the workbook as changed on the mere lookup, so the setters that go through here need not
  // do it themselves.
  book->MarkChanged();
  // The active index is held to the last sheet; the check for zero sheets above keeps the
  // subtraction from wrapping around.
  return &model.SheetAt(std::min(model.ActiveSheet(), model.SheetCount() - 1));
}

void ExcelWindow::SetFreezePanes(bool frozen) {
  // The default position is A1, which has no rows above it or columns to its left, so nothing
  // stays frozen.
  if (Sheet* sheet = ActiveSheet()) sheet->SetFreezePanes(frozen ? sheet->Selection().first : CellPosition{});
}

// Finds the sheet itself instead of calling ActiveSheet(), so that reading the zoom does not mark
// the workbook as changed. Without a sheet the answer is 100.
int ExcelWindow::Zoom() const {
  ExcelWorkbook* book = application_.ActiveWorkbook();
  if (book == nullptr || book->Model().SheetCount() == 0) return 100;
  const Workbook& model = book->Model();
  return model.SheetAt(std::min(model.ActiveSheet(), model.SheetCount() - 1)).Zoom();
}

void ExcelWindow::SetZoom(int percent) {
  if (Sheet* sheet = ActiveSheet()) sheet->SetZoom(std::clamp(percent, 10, 400));
}

// Null when the range has no list validation of its own, in which case both setters below do
// nothing.
ListValidation* ExcelValidation::Held() { return range_.sheet_->FindListValidation(range_.range_); }

void ExcelValidation::SetShowError(bool shown) {
  if (ListValidation* validation = Held()) validation->showError = shown;
}

void ExcelValidation::SetShowInput(bool shown) {
  if (ListValidation* validation = Held()) validation->showInput = shown;
}

}  // namespace quel
