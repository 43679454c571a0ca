// Workbook names and formulas given in the R1C1 form.
#include "platform/spreadsheet/excel/excel_application.h"
#include "platform/spreadsheet/excel/r1c1_formula.h"

namespace quel {

namespace {

// Splits a name's reference into sheet and cells, and turns R1C1 text into the A1 form for defined
// names and cell formulas. A name travels from Add, which converts and stores it in the workbook
// model, through Item, which looks it up, to RefersToRange, which parses the stored text and finds
// the sheet. Failures leave their message in the application's last error, while successful writes
// mark the workbook as changed.
struct SheetReference {
  std::string sheet;
  std::string cells;
};

// "'Cost Estimate'!$B$4" or "Data!A1:B2" (an "=" before it is dropped);
// none without a sheet.
std::optional<SheetReference> SplitSheetReference(std::string_view text) {
  if (text.starts_with('=')) text.remove_prefix(1);
  SheetReference reference;
  std::size_t bang = 0;
  if (text.starts_with('\'')) {
    std::size_t i = 1;
    for (; i < text.size(); ++i) {
      if (text[i] != '\'') {
        reference.sheet += text[i];
      } else if (i + 1 < text.size() && text[i + 1] == '\'') {
        reference.sheet += '\'';
        ++i;
      } else {
        break;
      }
    }
    bang = i + 1;
  } else {
    bang = text.find('!');
    if (bang == std::string_view::npos) return std::nullopt;
    reference.sheet = std::string(text.substr(0, bang));
  }
  // An unclosed quote runs the loop to the end, so bang lies past the text and the size test must
  // come before text[bang].
  if (bang >= text.size() || text[bang] != '!' || reference.sheet.empty()) return std::nullopt;
  reference.cells = std::string(text.substr(bang + 1));
  return reference;
}

}  // namespace

std::unique_ptr<ExcelRange> ExcelName::RefersToRange() const {
  const std::optional<SheetReference> reference = SplitSheetReference(name_.formula);
  Sheet* sheet = reference ? book_->Model().FindSheet(reference->sheet) : nullptr;
  const std::optional<CellRange> cells = sheet != nullptr ? ParseRangeReference(reference->cells) : std::nullopt;
  // A text that does not split, an unknown sheet and unreadable cells all end here, so past this
  // check sheet is not null.
  if (!cells) {
    book_->Application().SetLastError("The name \"" + name_.name + "\" refers to no range: " + name_.formula);
    return nullptr;
  }
  return std::make_unique<ExcelRange>(*book_, *sheet, *cells);
}

int ExcelNames::Count() const { return static_cast<int>(book_->Model().DefinedNames().size()); }

std::unique_ptr<ExcelName> ExcelNames::Item(std::string_view name) {
  const DefinedName* defined = book_->Model().FindDefinedName(name);
  if (defined == nullptr) {
    book_->Application().SetLastError("The workbook has no name \"" + std::string(name) + "\"");
    return nullptr;
  }
  // ExcelName holds its own copy of the definition, so replacing the name later does not alter an
  // object already given out.
  return std::make_unique<ExcelName>(*book_, *defined);
}

bool ExcelNames::Add(std::string_view name, std::string_view refersToR1C1) {
  // Absolute references need no cell of their own; relative ones count from A1.
  const std::optional<std::string> a1 = R1C1ToA1(refersToR1C1, CellPosition{});
  if (name.empty() || !a1) {
    book_->Application().SetLastError("Cannot add the name \"" + std::string(name) + "\" for " +
                                      std::string(refersToR1C1));
    return false;
  }
  std::string formula = *a1;
  // Names are stored without the "=", as RefersTo returns them: ='Sheet'!R3C2 is kept as
  // 'Sheet'!$B$3.
  if (formula.starts_with('=')) formula.erase(0, 1);
  book_->Model().SetDefinedName({std::string(name), std::move(formula)});
  book_->MarkChanged();
  return true;
}

std::unique_ptr<ExcelNames> ExcelApplication::Names() {
  ExcelWorkbook* book = ActiveWorkbook();
  if (book == nullptr) return nullptr;
  return std::make_unique<ExcelNames>(*book);
}

ExcelWorksheet ExcelRange::Worksheet() const { return ExcelWorksheet(*book_, *sheet_); }

bool ExcelRange::SetFormulaR1C1(std::string_view formula) {
  std::string_view body = formula;
  if (body.starts_with('=')) body.remove_prefix(1);
  // Checked before the first write, so a range of over 1,048,576 cells is refused with no cell
  // altered.
  if (range_.CellCount() > (1u << 20)) {
    book_->Application().SetLastError("Cannot fill " + RangeReferenceText(range_) + ": the range is too large");
    return false;
  }
  for (std::uint32_t r = range_.first.row; r <= range_.last.row; ++r) {
    for (std::uint32_t c = range_.first.column; c <= range_.last.column; ++c) {
      // Converted anew for each cell because relative references depend on it: RC[-1] becomes B5
      // in C5 and C5 in D5.
      const std::optional<std::string> a1 = R1C1ToA1(body, {r, c});
      if (!a1) {
        book_->Application().SetLastError("The formula " + std::string(formula) + " refers outside the sheet from " +
                                          CellReferenceText({r, c}));
        return false;
      }
      sheet_->SetValue(r, c, CellValue::OfFormula(*a1));
    }
  }
  book_->MarkChanged();
  return true;
}

}  // namespace quel
