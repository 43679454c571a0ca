/*
 * Offers workbooks through an object model of application, workbooks, sheets and ranges, with
 * small helper objects for fonts, borders, validations and the like. These work directly on the
 * workbook model through pointers to their book and sheet, so they must not outlive the workbook.
 * Format changes go through ExcelRange::ChangeStyle, and edits mark the book changed, which later
 * decides whether its own file or a fresh copy is shown. Refused edits and failed file operations
 * leave a message with SetLastError and mostly return false or null. The last workbook in the list
 * is the active one.
 */
#include "platform/spreadsheet/excel/excel_application.h"

#include <algorithm>

#include "core/app/shell_port.h"
#include "core/text.h"
#include "platform/files/private_folder.h"
#include "platform/spreadsheet/excel/entered_text.h"
#include "platform/spreadsheet/workbook_reader.h"
#include "platform/spreadsheet/xlsx_writer.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// Ranges up to this many cells are styled cell by cell; larger ones (whole
// rows, columns, sheets) as one block format.
constexpr std::uint64_t kCellByCellStyling = 4096;
// The most cells one value assignment fills.
constexpr std::uint64_t kMostCellsAssigned = 1u << 20;
// What callers get for a cell with no fill; the model itself holds kNoPaletteColour.
constexpr int xlColorIndexNone = -4142;
constexpr std::size_t kLongestSheetName = 31;

// A dashed, dotted or double style wins over the weight, so xlDash with xlThick is Dashed. Any
// other style is drawn as a solid line whose thickness comes from the weight, thin unless medium
// or thick.
BorderLine LineOf(int style, int weight) {
  switch (style) {
    case xlLineStyleNone: return BorderLine::None;
    case xlDash: return BorderLine::Dashed;
    case xlDot: return BorderLine::Dotted;
    case xlDouble: return BorderLine::Double;
    default: break;
  }
  if (weight == xlMedium) return BorderLine::Medium;
  if (weight == xlThick) return BorderLine::Thick;
  return BorderLine::Thin;
}

CellRange SubRange(std::uint32_t firstRow, std::uint32_t firstColumn, std::uint32_t lastRow, std::uint32_t lastColumn) {
  return {{firstRow, firstColumn}, {lastRow, lastColumn}};
}

// "=\"Threat\"" or "\"Threat\"" or "Threat" as the text compared.
std::string ConditionText(std::string_view formula) {
  if (!formula.empty() && formula.front() == '=') formula.remove_prefix(1);
  if (formula.size() >= 2 && formula.front() == '"' && formula.back() == '"') {
    std::string text;
    const std::string_view inner = formula.substr(1, formula.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
      text += inner[i];
      // A doubled quote inside the quoted text stands for one: "a""b" compares with a"b.
      if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
    }
    return text;
  }
  return std::string(formula);
}

}  // namespace

// ----- ranges

template <typename Change>
void ExcelRange::ChangeStyle(Change change) {
  // Cells share styles by id, so a style is never altered in place: each path copies it, changes
  // the copy and stores the id that StyleId gives for the result.
  Workbook& model = book_->Model();
  // A1:Z100 has 2600 cells and is styled singly; a whole column has 1048576 and becomes a block,
  // which spares storing a cell for each row.
  if (range_.CellCount() <= kCellByCellStyling) {
    for (std::uint32_t r = range_.first.row; r <= range_.last.row; ++r) {
      for (std::uint32_t c = range_.first.column; c <= range_.last.column; ++c) {
        CellStyle style = model.Style(sheet_->StyleAt(r, c));
        change(style);
        sheet_->SetCellStyle(r, c, model.StyleId(style));
      }
    }
  } else {
    // Cells of a style of their own keep it, changed alike.
    std::vector<CellPosition> styled;
    // The positions are collected first, so that no cell is set while the rows are being walked.
    for (const SheetRow& row : sheet_->Rows()) {
      if (row.row < range_.first.row || row.row > range_.last.row) continue;
      for (const StoredCell& cell : row.cells) {
        if (cell.style != kDefaultStyle && range_.Contains(row.row, cell.column)) styled.push_back({row.row, cell.column});
      }
    }
    for (const CellPosition& at : styled) {
      CellStyle style = model.Style(sheet_->StyleAt(at.row, at.column));
      change(style);
      sheet_->SetCellStyle(at.row, at.column, model.StyleId(style));
    }
    // The new block builds on the one already at the first cell, so making a column bold keeps a
    // fill given to it earlier.
    CellStyle block = model.Style(sheet_->BlockStyleAt(range_.first.row, range_.first.column));
    change(block);
    sheet_->AddBlockFormat(range_, model.StyleId(block));
  }
  book_->MarkChanged();
}

// The getters for formats and values answer for the top left cell alone, even when the range holds
// a mixture.
const CellStyle& ExcelRange::FirstStyle() const {
  return book_->Model().Style(sheet_->StyleAt(range_.first.row, range_.first.column));
}

CellValue ExcelRange::Value() const { return sheet_->Value(range_.first.row, range_.first.column); }

void ExcelRange::SetValue(std::string_view text) {
  // The limit is 1048576 cells, so one whole column still fits and two are refused. The check
  // comes before the loop, so a refused range is left untouched.
  if (range_.CellCount() > kMostCellsAssigned) {
    book_->Application().SetLastError("Cannot fill " + RangeReferenceText(range_) + ": the range is too large");
    return;
  }
  const Workbook& model = book_->Model();
  for (std::uint32_t r = range_.first.row; r <= range_.last.row; ++r) {
    for (std::uint32_t c = range_.first.column; c <= range_.last.column; ++c) {
      // The format is looked up for each cell because it steers the reading: "5" entered over a
      // plain cell and one formatted "@" becomes a number in the first and text in the second.
      const std::string& format = model.Style(sheet_->StyleAt(r, c)).numberFormat;
      sheet_->SetValue(r, c, InterpretEnteredText(text, format, book_->Application().Locale()));
    }
  }
  book_->MarkChanged();
}

// A typed value is stored as given, with no reading of text and no look at the number format.
void ExcelRange::SetValue(const CellValue& value) {
  if (range_.CellCount() > kMostCellsAssigned) {
    book_->Application().SetLastError("Cannot fill " + RangeReferenceText(range_) + ": the range is too large");
    return;
  }
  for (std::uint32_t r = range_.first.row; r <= range_.last.row; ++r) {
    for (std::uint32_t c = range_.first.column; c <= range_.last.column; ++c) sheet_->SetValue(r, c, value);
  }
  book_->MarkChanged();
}

std::string ExcelRange::NumberFormat() const {
  const std::string& code = FirstStyle().numberFormat;
  return code.empty() ? "General" : code;
}

void ExcelRange::SetNumberFormat(const std::string& code) {
  // Held as an empty code, so that a cell set to "General" has the same style as one never
  // formatted. NumberFormat turns it back into the word.
  const std::string stored = code == "General" ? std::string() : code;
  // Capturing by reference works because ChangeStyle runs the change before it returns and does
  // not keep it.
  ChangeStyle([&stored](CellStyle& style) { style.numberFormat = stored; });
}

ExcelInterior ExcelRange::Interior() const { return ExcelInterior(*this); }
ExcelFont ExcelRange::Font() const { return ExcelFont(*this); }
ExcelBorder ExcelRange::Borders(int index) const { return ExcelBorder(*this, index); }
ExcelValidation ExcelRange::Validation() const { return ExcelValidation(*this); }
ExcelFormatConditions ExcelRange::FormatConditions() const { return ExcelFormatConditions(*this); }
ExcelColumns ExcelRange::Columns() const { return ExcelColumns(*this); }

bool ExcelRange::MergeCells() const {
  for (const CellRange& merge : sheet_->Merges()) {
    // Only the first cell counts: a range that starts outside a merge and runs into it answers
    // false.
    if (merge.Contains(range_.first.row, range_.first.column)) return true;
  }
  return false;
}

void ExcelRange::SetMergeCells(bool merge) {
  // Merges must not overlap, so older ones that touch the range go first: merging A1:B2 drops an
  // existing B2:C3. With false, or for a single cell, this removal is all that happens.
  sheet_->RemoveMergesOverlapping(range_);
  if (merge && range_.CellCount() > 1) sheet_->AddMerge(range_);
  book_->MarkChanged();
}

void ExcelRange::SetHorizontalAlignment(int alignment) {
  // An alignment number not listed here falls back to General, and in the vertical case below to
  // Bottom.
  const HorizontalAlignment value = alignment == xlLeft     ? HorizontalAlignment::Left
                                    : alignment == xlCenter ? HorizontalAlignment::Centre
                                    : alignment == xlRight  ? HorizontalAlignment::Right
                                                            : HorizontalAlignment::General;
  ChangeStyle([value](CellStyle& style) { style.horizontal = value; });
}

void ExcelRange::SetVerticalAlignment(int alignment) {
  const VerticalAlignment value = alignment == xlCenter ? VerticalAlignment::Centre
                                  : alignment == xlTop  ? VerticalAlignment::Top
                                                        : VerticalAlignment::Bottom;
  ChangeStyle([value](CellStyle& style) { style.vertical = value; });
}

ExcelCharacters ExcelRange::Characters(int start, int length) const { return ExcelCharacters(*this, start, length); }

void ExcelRange::SetWrapText(bool wrap) {
  ChangeStyle([wrap](CellStyle& style) { style.wrapText = wrap; });
}

void ExcelRange::SetColumnWidth(double width) {
  for (std::uint32_t c = range_.first.column; c <= range_.last.column; ++c) sheet_->SetColumnWidth(c, width);
  book_->MarkChanged();
}

void ExcelRange::SetRowHeight(double points) {
  if (range_.last.row - range_.first.row >= kMostCellsAssigned) return;
  for (std::uint32_t r = range_.first.row; r <= range_.last.row; ++r) sheet_->SetRowHeight(r, points);
  book_->MarkChanged();
}

bool ExcelRange::Select() {
  Workbook& model = book_->Model();
  // The active index is checked against the count before it is used. Sheets are compared by
  // address, not by name.
  if (model.ActiveSheet() >= model.SheetCount() || &model.SheetAt(model.ActiveSheet()) != sheet_) {
    book_->Application().SetLastError("Cannot select cells of sheet \"" + sheet_->Name() +
                                      "\": it is not the active sheet");
    return false;
  }
  // The selection alone does not mark the workbook changed.
  sheet_->SetSelection(range_);
  return true;
}

int ExcelInterior::ColorIndex() const {
  const int index = range_.FirstStyle().fillIndex;
  return index == kNoPaletteColour ? xlColorIndexNone : index;
}

void ExcelInterior::SetColorIndex(int index) {
  // Palette indexes run from 1 to 56; anything else, xlColorIndexNone included, clears the fill.
  const int fill = index >= 1 && index <= 56 ? index : kNoPaletteColour;
  range_.ChangeStyle([fill](CellStyle& style) { style.fillIndex = fill; });
}

int ExcelInterior::Color() const { return range_.FirstStyle().fillRgb; }

void ExcelInterior::SetColor(int bgr) {
  // Red is 0x0000FF and blue 0xFF0000. A negative number or one above 0xFFFFFF clears the colour,
  // and Color then returns kNoRgbColour.
  const int fill = bgr >= 0 && bgr <= 0xFFFFFF ? bgr : kNoRgbColour;
  range_.ChangeStyle([fill](CellStyle& style) { style.fillRgb = fill; });
}

bool ExcelFont::Bold() const { return range_.FirstStyle().bold; }
void ExcelFont::SetBold(bool bold) { range_.ChangeStyle([bold](CellStyle& style) { style.bold = bold; }); }
void ExcelFont::SetItalic(bool italic) { range_.ChangeStyle([italic](CellStyle& style) { style.italic = italic; }); }
void ExcelFont::SetColorIndex(int index) {
  const int colour = index >= 1 && index <= 56 ? index : kNoPaletteColour;
  range_.ChangeStyle([colour](CellStyle& style) { style.fontColourIndex = colour; });
}

void ExcelFont::SetColor(int bgr) {
  const int colour = bgr >= 0 && bgr <= 0xFFFFFF ? bgr : kNoRgbColour;
  range_.ChangeStyle([colour](CellStyle& style) { style.fontRgb = colour; });
}
double ExcelFont::Size() const { return range_.FirstStyle().fontSize; }
void ExcelFont::SetSize(double points) {
  // Sizes outside the range above 0 up to 409 points become 0, the default size.
  const double size = points > 0.0 && points <= 409.0 ? points : 0.0;
  range_.ChangeStyle([size](CellStyle& style) { style.fontSize = size; });
}
std::string ExcelFont::Name() const { return range_.FirstStyle().fontName; }
void ExcelFont::SetName(const std::string& name) {
  range_.ChangeStyle([&name](CellStyle& style) { style.fontName = name; });
}

// The first cell's text becomes runs: the characters before, the chosen
// ones and those after, each keeping the boldness it had.
void ExcelCharacters::SetBold(bool bold) {
  Sheet& sheet = *range_.sheet_;
  const CellPosition& at = range_.range_.first;
  std::vector<RichTextRun> runs;
  // Runs from an earlier call are the starting point, so bolding a second stretch keeps the first.
  if (const std::vector<RichTextRun>* held = sheet.RichText(at.row, at.column)) {
    runs = *held;
  } else {
    const CellValue value = sheet.Value(at.row, at.column);
    // Numbers, booleans and empty cells have no characters to format and are left as they are.
    if (value.type != CellType::Text) return;
    runs.push_back({value.text, range_.FirstStyle().bold, false, kNoPaletteColour});
  }
  // The start counts from 1 and anything lower is taken as 1; a negative length counts as 0 and
  // bolds nothing. Start 3 with length 2 covers offsets 2 up to, but not including, 4.
  const int first = std::max(start_, 1) - 1;
  const int last = first + std::max(length_, 0);
  std::vector<RichTextRun> split;
  int position = 0;
  for (const RichTextRun& run : runs) {
    const int size = Utf16Length(run.text);
    // Cut points within this run, in UTF-16 units. For "abcdef" with first 2 and last 4 they are
    // 0, 2, 4, 6, giving "ab", "cd" and "ef", of which the middle one takes the new boldness. In a
    // run wholly outside the stretch the clamping leaves one piece, and the empty ones are
    // skipped.
    const int cuts[] = {0, std::clamp(first - position, 0, size), std::clamp(last - position, 0, size), size};
    for (int i = 0; i < 3; ++i) {
      if (cuts[i + 1] <= cuts[i]) continue;
      RichTextRun part = run;
      part.text = Utf16Mid(run.text, cuts[i], cuts[i + 1] - cuts[i]);
      if (i == 1) part.bold = bold;
      // Neighbours that look alike are joined, so repeated calls do not pile up runs: bolding "cd"
      // and then "ef" leaves "ab" and "cdef". A property added to RichTextRun has to be compared
      // here too, or joining would lose it.
      if (!split.empty() && split.back().bold == part.bold && split.back().italic == part.italic &&
          split.back().colourIndex == part.colourIndex) {
        split.back().text += part.text;
      } else {
        split.push_back(std::move(part));
      }
    }
    position += size;
  }
  sheet.SetRichText(at.row, at.column, std::move(split));
  range_.book_->MarkChanged();
}

void ExcelBorder::SetLineStyle(int style) {
  // Style and weight are kept in this object and each setter applies both together. Borders()
  // makes a new object that knows nothing of earlier settings, so set both on the same one.
  lineStyle_ = style;
  Apply();
}

void ExcelBorder::SetColor(int bgr) {
  // A cell has one colour for all its edges, so the chosen edge plays no part here and no line is
  // drawn.
  const int colour = bgr >= 0 && bgr <= 0xFFFFFF ? bgr : kNoRgbColour;
  range_.ChangeStyle([colour](CellStyle& style) { style.borderRgb = colour; });
}
void ExcelBorder::SetWeight(int weight) {
  weight_ = weight;
  Apply();
}

// An edge of the range is the matching edge of its outer cells; the inside
// lines are the right or bottom edges of the cells before the last.
void ExcelBorder::Apply() {
  const BorderLine line = LineOf(lineStyle_, weight_);
  const CellRange& area = range_.range_;
  // Each edge is set through a range of just the cells concerned, so large areas get block formats
  // and the workbook is marked changed by ChangeStyle.
  auto setEdge = [this, line](const CellRange& cells, BorderEdge edge) {
    ExcelRange part(*range_.book_, *range_.sheet_, cells);
    part.ChangeStyle([line, edge](CellStyle& style) { style.borders[static_cast<std::size_t>(edge)] = line; });
  };
  const CellPosition& f = area.first;
  const CellPosition& l = area.last;
  switch (index_) {
    case xlEdgeLeft: setEdge(SubRange(f.row, f.column, l.row, f.column), BorderEdge::Left); break;
    case xlEdgeRight: setEdge(SubRange(f.row, l.column, l.row, l.column), BorderEdge::Right); break;
    case xlEdgeTop: setEdge(SubRange(f.row, f.column, f.row, l.column), BorderEdge::Top); break;
    case xlEdgeBottom: setEdge(SubRange(l.row, f.column, l.row, l.column), BorderEdge::Bottom); break;
    case xlInsideVertical:
      // For B2:D4 this sets the right edges of columns B and C. A single column has no inside
      // line, and without the check l.column - 1 would wrap around at column 0.
      if (l.column > f.column) setEdge(SubRange(f.row, f.column, l.row, l.column - 1), BorderEdge::Right);
      break;
    case xlInsideHorizontal:
      if (l.row > f.row) setEdge(SubRange(f.row, f.column, l.row - 1, l.column), BorderEdge::Bottom);
      break;
    default:
      // Any other index draws all four edges of every cell in the area, a full grid rather than an
      // outline.
      for (BorderEdge edge : {BorderEdge::Left, BorderEdge::Top, BorderEdge::Bottom, BorderEdge::Right}) setEdge(area, edge);
      break;
  }
}

// Only lists are supported; the two unnamed numbers are accepted and ignored.
bool ExcelValidation::Add(int type, int, int, std::string_view formula1) {
  if (type != xlValidateList) {
    range_.book_->Application().SetLastError("Only list validations can be added");
    return false;
  }
  ListValidation validation{range_.range_, {}, {}};
  std::size_t start = 0;
  // "=Sheet!$A$1:$A$9" names the cells holding the choices.
  if (formula1.starts_with('=')) {
    validation.source = std::string(formula1.substr(1));
    // Starting past the end skips the loop below, so a list has either a source or choices.
    // "=Lists!$A$1:$A$9" gives the source "Lists!$A$1:$A$9" and no choices.
    start = formula1.size() + 1;
  }
  // The comparison includes the end, so "Yes,No," gives a third, empty choice and an empty formula
  // gives one empty choice. Spaces around the commas are kept.
  while (start <= formula1.size()) {
    std::size_t end = formula1.find(',', start);
    if (end == std::string_view::npos) end = formula1.size();
    validation.choices.emplace_back(formula1.substr(start, end - start));
    start = end + 1;
  }
  // Older lists that touch the range go first, so that no cell is left with two.
  range_.sheet_->RemoveListValidationsOverlapping(range_.range_);
  range_.sheet_->AddListValidation(std::move(validation));
  range_.book_->MarkChanged();
  return true;
}

void ExcelValidation::Delete() {
  range_.sheet_->RemoveListValidationsOverlapping(range_.range_);
  range_.book_->MarkChanged();
}

void ExcelFormatCondition::SetInteriorColorIndex(int index) {
  // The condition is known by its place in the sheet's list of fills, so this object must not be
  // used after fills have been removed.
  range_.sheet_->ConditionalFillAt(index_).fillIndex = index >= 1 && index <= 56 ? index : kNoPaletteColour;
  range_.book_->MarkChanged();
}

std::unique_ptr<ExcelFormatCondition> ExcelFormatConditions::Add(int type, int operatorKind, std::string_view formula1) {
  const bool compared = operatorKind == xlLess || operatorKind == xlGreaterEqual;
  if (type != xlCellValue || (operatorKind != xlEqual && !compared)) {
    range_.book_->Application().SetLastError("Only \"cell equals\", \"less than\" and \"at least\" conditions can be added");
    return nullptr;
  }
  if (compared) {
    std::string value(formula1.starts_with('=') ? formula1.substr(1) : formula1);
    // For "less than" and "at least" only the outer quotes come off: both "=5" and "=\"5\""
    // compare with 5. Doubled quotes inside are not reduced as they are for equality.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    const ConditionCriterion criterion =
        operatorKind == xlLess ? ConditionCriterion::LessThan : ConditionCriterion::GreaterOrEqual;
    // The fill begins without a colour; the caller sets one through the object returned.
    range_.sheet_->AddConditionalFill({range_.range_, std::move(value), kNoPaletteColour, criterion});
  } else {
    range_.sheet_->AddConditionalFill({range_.range_, ConditionText(formula1), kNoPaletteColour});
  }
  range_.book_->MarkChanged();
  // The fill just added is the last in the list, which gives its index.
  return std::make_unique<ExcelFormatCondition>(range_, range_.sheet_->ConditionalFills().size() - 1);
}

void ExcelFormatConditions::Delete() {
  range_.sheet_->RemoveConditionalFillsOverlapping(range_.range_);
  range_.book_->MarkChanged();
}

void ExcelColumns::AutoFit() {
  // Only the columns of the range matter; its rows are not passed on.
  range_.sheet_->AutoFitColumns(range_.range_.first.column, range_.range_.last.column);
  range_.book_->MarkChanged();
}

// ----- sheets

bool ExcelWorksheet::SetName(std::string_view name) {
  const bool refused = name.empty() || name.size() > kLongestSheetName ||
                       name.find_first_of(":\\/?*[]") != std::string_view::npos;
  const Sheet* other = book_->Model().FindSheet(name);
  // The sheet found under the name may be this one, so giving a sheet the name it already has is
  // allowed.
  if (refused || (other != nullptr && other != sheet_)) {
    book_->Application().SetLastError("The sheet cannot be named \"" + std::string(name) + "\"");
    return false;
  }
  sheet_->SetName(std::string(name));
  book_->MarkChanged();
  return true;
}

bool ExcelWorksheet::SetVisible(int visible) {
  Workbook& model = book_->Model();
  if (visible == xlSheetVisible) {
    sheet_->SetHidden(false);
  } else {
    std::size_t shown = 0;
    for (std::size_t s = 0; s < model.SheetCount(); ++s) if (!model.SheetAt(s).Hidden()) ++shown;
    // The count includes this sheet while it is visible, so 1 means it is the last. Hiding a sheet
    // that is already hidden passes.
    if (!sheet_->Hidden() && shown <= 1) {
      book_->Application().SetLastError("The last visible sheet of a workbook cannot be hidden");
      return false;
    }
    sheet_->SetHidden(true);
  }
  book_->MarkChanged();
  return true;
}

ExcelRange ExcelWorksheet::Cells(std::uint32_t row, std::uint32_t column) {
  // Callers count from 1 and the model from 0: Cells(2, 3) is row 1, column 2, which is C2. Zero
  // is taken as the first row or column and numbers past the sheet as the last, so this never
  // fails.
  const CellPosition at{row == 0 ? 0 : std::min(row, kSheetRowCount) - 1, column == 0 ? 0 : std::min(column, kSheetColumnCount) - 1};
  return ExcelRange(*book_, *sheet_, {at, at});
}

std::unique_ptr<ExcelRange> ExcelWorksheet::range(std::string_view reference) {
  const std::optional<CellRange> area = ParseRangeReference(reference);
  if (!area) {
    book_->Application().SetLastError("\"" + std::string(reference) + "\" is not a range");
    return nullptr;
  }
  return std::make_unique<ExcelRange>(*book_, *sheet_, *area);
}

ExcelRange ExcelWorksheet::Rows(std::uint32_t row) {
  const std::uint32_t r = row == 0 ? 0 : std::min(row, kSheetRowCount) - 1;
  return ExcelRange(*book_, *sheet_, {{r, 0}, {r, kSheetColumnCount - 1}});
}

bool ExcelWorksheet::Select() {
  Workbook& model = book_->Model();
  for (std::size_t s = 0; s < model.SheetCount(); ++s) {
    // The sheet does not know its own index, so it is looked for by address.
    if (&model.SheetAt(s) == sheet_) model.SetActiveSheet(s);
  }
  return true;
}

int ExcelSheets::Count() const { return static_cast<int>(book_.Model().SheetCount()); }

ExcelWorksheet ExcelSheets::Add() {
  Workbook& model = book_.Model();
  // With three sheets the search begins at "Sheet4" and moves on to "Sheet5" if that name is
  // taken.
  int number = static_cast<int>(model.SheetCount()) + 1;
  while (model.FindSheet("Sheet" + std::to_string(number)) != nullptr) ++number;
  // The new sheet goes in before the active one and becomes active itself.
  const std::size_t at = std::min(model.ActiveSheet(), model.SheetCount());
  Sheet& sheet = model.InsertSheet(at, "Sheet" + std::to_string(number));
  model.SetActiveSheet(at);
  book_.MarkChanged();
  return ExcelWorksheet(book_, sheet);
}

std::unique_ptr<ExcelWorksheet> ExcelSheets::Item(int index) {
  Workbook& model = book_.Model();
  // Indexes count from 1. A miss returns null without setting an error message, as it does for
  // names below.
  if (index < 1 || static_cast<std::size_t>(index) > model.SheetCount()) return nullptr;
  return std::make_unique<ExcelWorksheet>(book_, model.SheetAt(static_cast<std::size_t>(index - 1)));
}

std::unique_ptr<ExcelWorksheet> ExcelSheets::Item(std::string_view name) {
  Sheet* sheet = book_.Model().FindSheet(name);
  if (sheet == nullptr) return nullptr;
  return std::make_unique<ExcelWorksheet>(book_, *sheet);
}

// ----- workbooks

ExcelWorkbook::ExcelWorkbook(ExcelApplication& application, std::string name, Workbook model, fs::path file)
    : application_(application), name_(std::move(name)), model_(std::move(model)), file_(std::move(file)) {}

bool ExcelWorkbook::SaveAs(const fs::path& file) {
  std::string error;
  // The file, the name and the changed mark move only after the write has succeeded, so a failed
  // save leaves the workbook tied to its former file.
  if (!SaveWorkbook(model_, file, error)) {
    application_.SetLastError(error);
    return false;
  }
  file_ = file;
  name_ = file.filename().string();
  changed_ = false;
  application_.ShowSaved(file_);
  return true;
}

bool ExcelWorkbook::save() {
  if (file_.empty()) {
    application_.SetLastError("The workbook \"" + name_ + "\" has no file yet");
    return false;
  }
  return SaveAs(file_);
}

bool ExcelWorkbook::Close(bool saveChanges) {
  // If saving was asked for and fails, as it does for a book with no file, the workbook stays
  // open.
  const bool saved = !saveChanges || save();
  // Remove destroys this workbook, so nothing after it may touch a member; the result is held in a
  // local for that reason.
  if (saved) application_.Workbooks().Remove(*this);
  return saved;
}

ExcelWorkbook* ExcelWorkbooks::Open(const fs::path& file) {
  // The file is read into a local model, so a failed opening leaves the list and the active
  // workbook as they were.
  Workbook model;
  std::string error;
  if (!OpenWorkbook(file, model, error)) {
    application_.SetLastError(error);
    return nullptr;
  }
  // Held by pointer, a workbook keeps its address while the list grows, which the ranges and
  // sheets pointing at it rely on.
  books_.push_back(std::make_unique<ExcelWorkbook>(application_, file.filename().string(), std::move(model), file));
  return books_.back().get();
}

ExcelWorkbook& ExcelWorkbooks::Add() {
  Workbook model;
  model.AddSheet("Sheet1");
  // The number counts the books ever added, not those open, so the name "Book1" is not given again
  // after that book is closed. The empty path marks a workbook with no file yet.
  books_.push_back(std::make_unique<ExcelWorkbook>(application_, "Book" + std::to_string(++added_), std::move(model),
                                                   fs::path()));
  return *books_.back();
}

ExcelWorkbook* ExcelWorkbooks::Item(int index) {
  if (index < 1 || index > Count()) return nullptr;
  return books_[static_cast<std::size_t>(index - 1)].get();
}

void ExcelWorkbooks::Remove(ExcelWorkbook& book) {
  std::erase_if(books_, [&book](const std::unique_ptr<ExcelWorkbook>& held) { return held.get() == &book; });
}

// ----- the application

ExcelApplication::ExcelApplication(ShellPort& shell, UserLocale locale)
    : shell_(shell), locale_(std::move(locale)), workbooks_(*this) {}

bool ExcelWindow::DisplayGridlines() const {
  ExcelWorkbook* book = application_.ActiveWorkbook();
  // With no sheet to ask, gridlines are reported as shown, and the setter below does nothing.
  if (book == nullptr || book->Model().SheetCount() == 0) return true;
  Workbook& model = book->Model();
  // The active index is held to the last sheet in case it lies past the end; the count is known
  // not to be 0 here. The model stores the opposite sense, hidden.
  return !model.SheetAt(std::min(model.ActiveSheet(), model.SheetCount() - 1)).GridlinesHidden();
}

void ExcelWindow::SetDisplayGridlines(bool shown) {
  ExcelWorkbook* book = application_.ActiveWorkbook();
  if (book == nullptr || book->Model().SheetCount() == 0) return;
  Workbook& model = book->Model();
  model.SheetAt(std::min(model.ActiveSheet(), model.SheetCount() - 1)).SetGridlinesHidden(!shown);
  book->MarkChanged();
}

ExcelWorkbook* ExcelApplication::ActiveWorkbook() {
  // Opening or adding appends, so the newest workbook is active, and closing it makes the one
  // before it active again.
  return workbooks_.Count() == 0 ? nullptr : workbooks_.Item(workbooks_.Count());
}

std::unique_ptr<ExcelRange> ExcelApplication::Selection() {
  ExcelWorkbook* book = ActiveWorkbook();
  if (book == nullptr || book->Model().SheetCount() == 0) return nullptr;
  Workbook& model = book->Model();
  Sheet& sheet = model.SheetAt(std::min(model.ActiveSheet(), model.SheetCount() - 1));
  return std::make_unique<ExcelRange>(*book, sheet, sheet.Selection());
}

void ExcelApplication::SetVisible(bool visible) {
  // Only the step from hidden to visible opens documents; setting true again does not open them
  // twice.
  const bool shown = visible && !visible_;
  visible_ = visible;
  if (!shown) return;
  for (const std::unique_ptr<ExcelWorkbook>& book : workbooks_.All()) ShowWorkbook(*book);
}

void ExcelApplication::ShowWorkbook(ExcelWorkbook& book) {
  // A workbook that matches its file is shown from that file. One that has changes or was never
  // saved is written to a copy, and its own file is left alone.
  if (!book.FullName().empty() && !book.Changed()) {
    shell_.OpenDocument(book.FullName());
    return;
  }
  // A copy of what the workbook holds now, in a folder of the user's own.
  const fs::path folder = PerUserFolderPlace("quel-workbooks");
  if (!MakePrivateFolder(folder)) {
    SetLastError("Cannot make the folder \"" + folder.string() + "\"");
    return;
  }
  fs::path name = fs::path(book.Name()).stem();
  // "Book1" is copied to "Book1.xlsx". The workbook's path and changed mark stay as they are, so a
  // later save still goes to its own file or fails for want of one.
  const fs::path copy = folder / (name.string() + ".xlsx");
  std::string error;
  if (!SaveWorkbook(book.Model(), copy, error)) {
    SetLastError(error);
    return;
  }
  shell_.OpenDocument(copy);
}

void ExcelApplication::ShowSaved(const fs::path& file) {
  // While hidden nothing is opened; SetVisible shows the saved workbooks later.
  if (visible_) shell_.OpenDocument(file);
}

void ExcelApplication::Quit() {
  // Workbooks are dropped without saving, and sheets or ranges handed out from them must not be
  // used afterwards.
  workbooks_.All().clear();
  // Cleared so that a later SetVisible(true) counts as a change again.
  visible_ = false;
}

}  // namespace quel
