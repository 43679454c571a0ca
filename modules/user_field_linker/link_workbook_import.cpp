/*
 * Reads link rows from a chosen workbook and writes them into the plan and its link data.
 * ImportLinkValues asks for the file, has ReadLinkImportRows copy the active sheet into plain
 * records, and closes the workbook before ApplyLinkImportRows changes the plan. The counts that
 * step returns become the extra lines of the closing message.
 */
#include "modules/user_field_linker/link_workbook_import.h"

#include <charconv>
#include <memory>
#include <unordered_set>

#include "companions/common/tool_box.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/user_field_linker/link_change_pause.h"
#include "modules/user_field_linker/link_data.h"
#include "modules/user_field_linker/link_tool_box.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::userfields {

namespace {

// Column numbers are 1-based, as on the sheet, and must match the layout the export writes.
constexpr std::uint32_t kIgnoreColumn = 5;      // E
constexpr std::uint32_t kCategoryColumn = 6;    // F
constexpr std::uint32_t kLinkIdColumn = 7;      // G
constexpr std::uint32_t kFirstFieldColumn = 8;  // H
constexpr int kEmptyIdsEndingTheSheet = 3;
constexpr const char* kImported = "The link user fields, Link Categories and Ignore Link values have been imported.";

void ShowImportMessage(const std::string& text) {
  ShowModuleMessage(kImportTitle, text, PromptButtons::Ok, PromptIcon::None);
}

// The cell as a text, a number in its shortest form.
std::string ImportCellText(const CellValue& value) {
  switch (value.type) {
    case CellType::Empty: return {};
    case CellType::Number:
    case CellType::Date: {
      // The shortest form that reads back as the same number: 5.0 gives "5", 0.1 gives "0.1". It
      // needs at most 24 characters, so the buffer cannot run out. A date gives its bare number,
      // not the date as displayed.
      char buffer[32];
      const auto written = std::to_chars(buffer, buffer + sizeof buffer, value.number);
      return std::string(buffer, written.ptr);
    }
    case CellType::Boolean: return value.number != 0.0 ? "TRUE" : "FALSE";
    default: return value.text;
  }
}

std::optional<std::int32_t> ImportCategory(const CellValue& value) {
  std::optional<double> number;
  if (value.type == CellType::Empty) number = 0.0;
  if (value.type == CellType::Number) number = value.number;
  if (value.type == CellType::Text) number = NumberOfText(value.text);
  // A date, a truth value or a text that is no number leaves the category.
  const std::optional<int> whole = number ? RoundedToInt(*number) : std::nullopt;
  // The range is tested after rounding: 255.4 becomes 255 and is taken, 255.5 becomes 256 and
  // gives none.
  if (!whole || *whole < 0 || *whole > 255) return std::nullopt;
  return *whole;
}

}  // namespace

std::vector<LinkImportRow> ReadLinkImportRows(const Sheet& sheet) {
  std::vector<LinkImportRow> rows;
  int emptyIds = 0;
  // Only the third empty id ends this loop. With ids in rows 6, 7, 9 and 10, the empty cells are
  // 8, 11 and 12, and reading stops at 12; an id further down is not read.
  for (std::uint32_t row = 6;; ++row) {
    const auto cell = [&](std::uint32_t column) { return sheet.Value(row - 1, column - 1); };
    std::string id = ImportCellText(cell(kLinkIdColumn));
    if (id.empty()) {
      // The count runs over the whole sheet: filled rows never reset it.
      if (++emptyIds == kEmptyIdsEndingTheSheet) break;
      continue;
    }
    LinkImportRow read;
    read.row = row;
    read.linkId = std::move(id);
    const std::string ignore = ImportCellText(cell(kIgnoreColumn));
    // Only the first character counts: "Yes" and "y" set the flag, while a leading blank or a
    // truth value, read as "TRUE", does not.
    read.ignore = !ignore.empty() && (ignore.front() == 'y' || ignore.front() == 'Y');
    read.category = ImportCategory(cell(kCategoryColumn));
    // Five entries are always stored, empty ones included, so an entry's index tells its field.
    for (std::uint32_t field = 0; field < 5; ++field) read.fields.push_back(ImportCellText(cell(kFirstFieldColumn + field)));
    rows.push_back(std::move(read));
  }
  return rows;
}

LinkImportResult ApplyLinkImportRows(Dispatch& plan, LinkData& data, const std::vector<LinkImportRow>& rows) {
  LinkImportResult result;
  // Every link is found before anything changes, so a failing call leaves
  // the plan and its link data as they were.
  std::vector<Ref<Dispatch>> links;
  links.reserve(rows.size());
  std::unordered_set<std::string> listed;
  for (const LinkImportRow& row : rows) {
    // A link not found is stored as null, so that links[i] keeps belonging to rows[i] in the
    // second loop.
    links.push_back(FindLinkById(plan, row.linkId));
    if (links.back()) listed.insert(row.linkId);
  }
  // Counted before ClearLinks, which takes away the fields this looks for. If A, B and C have
  // fields and the workbook lists A and C, the count is 1.
  for (const std::string& id : data.LinkIdsWithFields())
    if (listed.count(id) == 0) ++result.clearedLinks;
  LinkChangePause pause(plan);
  data.ClearLinks();
  // An id on two rows is applied twice and counted twice; the later row's ignore flag wins, and so
  // does its category if it has one.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LinkImportRow& row = rows[i];
    if (!links[i]) {
      ++result.unknownLinks;
      continue;
    }
    // The program redoes the plan's link ends on every link change: values
    // the workbook leaves as they are are not written again.
    if (GetBool(*links[i], "Ignore") != row.ignore) PutValue(*links[i], "Ignore", {Variant::Bool(row.ignore)});
    if (row.category && GetLong(*links[i], "LinkCategory") != *row.category)
      PutValue(*links[i], "LinkCategory", {Variant::I4(*row.category)});
    // One filled cell is enough to write all five fields, the empty ones as empty texts. A row
    // with none writes nothing, so its link stays without fields after the clearing above.
    bool anyField = false;
    for (const std::string& field : row.fields) anyField = anyField || !field.empty();
    if (anyField)
      for (std::size_t field = 0; field < row.fields.size(); ++field)
        data.SetLinkUserField(row.linkId, static_cast<int>(field + 1), row.fields[field]);
    ++result.applied;
  }
  return result;
}

bool ImportLinkValues(Dispatch& plan, LinkData& data, const std::string& folder) {
  ModuleHost* host = CurrentModuleHost();
  std::unique_ptr<ExcelApplication> excel =
      host != nullptr && host->excel != nullptr ? host->excel->CreateExcelApplication() : nullptr;
  if (!excel) {
    ShowImportMessage("Either Microsoft Excel is not installed or there is a problem starting it.");
    return false;
  }
  excel->SetVisible(false);
  const std::string path = ShowLinkFileDialog(kImportTitle, folder, "xls (*.xls;*.xlsx)", "*.xls;*.xlsx", "");
  // An empty path and the text "False" both count as a cancelled dialog, which ends the import
  // without a message.
  if (path.empty() || path == "False") return false;
  if (!LinkFileExists(path, true)) {
    ShowImportMessage("This file does not exist or can't be opened");
    return false;
  }
  ExcelWorkbook* book = excel->Workbooks().Open(path);
  if (book == nullptr || book->Model().SheetCount() == 0) {
    ShowImportMessage("The file '" + path + "' can't be read as a workbook: " + excel->LastError());
    return false;
  }
  const Workbook& model = book->Model();
  // An active index past the last sheet falls back to the first, which exists because a workbook
  // without sheets was turned away above.
  const std::size_t active = model.ActiveSheet() < model.SheetCount() ? model.ActiveSheet() : 0;
  const std::vector<LinkImportRow> rows = ReadLinkImportRows(book->Model().SheetAt(active));
  // Closed without saving. The rows hold their own copies of the texts; `book` and `model` must
  // not be used from here on.
  book->Close(false);
  excel->Quit();
  // A workbook without link rows still counts as an import: it clears the user fields of every
  // link and returns true.
  const LinkImportResult result = ApplyLinkImportRows(plan, data, rows);
  std::string message = kImported;
  if (result.unknownLinks > 0)
    message += "\n" + std::to_string(result.unknownLinks) + " rows named no link of this plan and were skipped.";
  if (result.clearedLinks > 0)
    message += "\n" + std::to_string(result.clearedLinks) +
               " links the workbook does not list lost their link user fields.";
  ShowImportMessage(message);
  return true;
}

}  // namespace quel::userfields
