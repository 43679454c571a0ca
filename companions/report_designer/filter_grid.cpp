/*
 * Turns clicks and edits in a grid into filter lines, and those lines into field records and back.
 * The last row, at index Rows() - 1, is the entry row: completing or writing a line fills it and
 * appends a fresh one, so counting, completing and deleting all work from that index. A click sets
 * the cell's editor and refills the grid's drop-down list from the level catalogue, whose lookups
 * split a Field text such as "RISK.Owner" at the dot. A restored date travels as cell text plus a
 * cell key, written by WriteFilterLine and consulted again by ReadFilterLine.
 */
#include "companions/report_designer/filter_grid.h"

#include <string>

#include "companions/common/xml_toolbox.h"
#include "companions/quelgrid/model/grid_sort_keys.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/prompt.h"
#include "core/text.h"
#include "core/text/user_locale.h"

namespace quel {

namespace {

// The grid's calls take 16-bit indexes, so a row or column passed here must fit that range.
std::int16_t Cell(int index) { return static_cast<std::int16_t>(index); }

// Drawing off while several cells and the row count change, so the grid
// repaints once per line.
class DrawingPause {
 public:
  // Remembers the earlier drawing state instead of assuming it was on, so a grid that a caller had
  // already paused stays paused when this object goes.
  explicit DrawingPause(QuelGrid& grid) : grid_(grid), was_(grid.Redraw()) { grid_.SetRedraw(false); }
  ~DrawingPause() { grid_.SetRedraw(was_); }
  DrawingPause(const DrawingPause&) = delete;
  DrawingPause& operator=(const DrawingPause&) = delete;

 private:
  QuelGrid& grid_;
  bool was_;
};

// Needs row 0 to exist. The first line has no line before it to be joined to, hence no Logic
// choice there.
void ShadeFirstLogicCell(QuelGrid& grid) {
  grid.SetCellEnabled(0, kFilterColLogic, false);
  grid.SetCellBackColor(0, kFilterColLogic, kInactiveBorderColour);
}

// One more row at the end: the new entry row.
int AppendEntryRow(QuelGrid& grid) {
  // Growing the row count by one moves the entry row: with 3 rows the entry was row 2, and it is
  // now row 3, the index returned.
  grid.SetRows(Cell(grid.Rows() + 1));
  const int entry = grid.Rows() - 1;
  grid.SetCellBackColor(Cell(entry), kFilterColLogic, kEntryRowLogicColour);
  return entry;
}

}  // namespace

std::string FieldDisplayText(std::string_view levelName, std::string_view fieldName) {
  return MakeUpper(levelName) + "." + std::string(fieldName);
}

// The capitals that FieldDisplayText puts in the cell do not matter here, because level names are
// matched without regard to case.
std::shared_ptr<clsLevel> FindCatalogueLevel(const clsLevels& catalogue, std::string_view fieldText) {
  return FindLevelByName(TextBeforeDot(fieldText), catalogue);
}

std::shared_ptr<clsField> FindCatalogueField(const clsLevels& catalogue, std::string_view fieldText) {
  const std::shared_ptr<clsLevel> level = FindCatalogueLevel(catalogue, fieldText);
  // An unknown level and a level without a field collection both end as "not found", so callers
  // have one null to test.
  if (!level || !level->m_colFields) return nullptr;
  const std::string name = TextAfterDot(fieldText);
  for (const auto& field : level->m_colFields->NewEnum())
    if (EqualsNoCase(field->m_strName, name)) return field;
  return nullptr;
}

int GetFieldType(const clsLevels& catalogue, std::string_view fieldText) {
  const auto field = FindCatalogueField(catalogue, fieldText);
  // An unknown field counts as text, so ReadFilterLine keeps its value as typed and does not try
  // to read a date.
  return field ? field->m_eType : kFieldText;
}

std::string GetFieldPath(const clsLevels& catalogue, std::string_view fieldText) {
  const auto field = FindCatalogueField(catalogue, fieldText);
  return field ? field->m_strPath : std::string();
}

std::shared_ptr<clsValues> GetFieldValueList(const clsLevels& catalogue, std::string_view fieldText) {
  const auto field = FindCatalogueField(catalogue, fieldText);
  // An empty collection is reported as null too, which makes SetValueEditor choose a text box over
  // a drop-down with nothing in it.
  if (!field || !field->m_colValues || field->m_colValues->Count() == 0) return nullptr;
  return field->m_colValues;
}

double GetListedValueBound(const clsLevels& catalogue, std::string_view fieldText, std::string_view valueText,
                           bool minimum) {
  const auto field = FindCatalogueField(catalogue, fieldText);
  if (!field || !field->m_colValues) return 0;
  // Unlike the names, the value must match exactly, case included. A listed value without a range
  // is passed over and the search goes on, so 0 may mean no match, no range or a real bound of 0.
  for (const auto& value : field->m_colValues->NewEnum())
    if (value->m_strValue == valueText && value->HasRange()) return minimum ? value->m_dMin : value->m_dMax;
  return 0;
}

void SetUpFilterGrid(QuelGrid& grid) {
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetCols(4);
  grid.SetRows(1);
  // Row -1 addresses the heading row; lines count from 0.
  for (int col = 0; col < 4; ++col) grid.SetCellFontBold(-1, Cell(col), true);
  grid.HideCol(kFilterColPosition);
  grid.SetColWidth(kFilterColLogic, 50);
  grid.SetColWidth(kFilterColField, 200);
  grid.SetColWidth(kFilterColOperator, 100);
  grid.SetColWidth(kFilterColValue, 100);
  grid.SetText(-1, kFilterColField, "Field");
  grid.SetText(-1, kFilterColOperator, "Operator");
  grid.SetText(-1, kFilterColValue, "Value");
  grid.SetText(-1, kFilterColLogic, "Logic");
  ShadeFirstLogicCell(grid);
}

void ResetFilterGrid(QuelGrid& grid) {
  DrawingPause pause(grid);
  // The second argument is a count: with 4 rows, 3 are deleted from row 0 on, and the former entry
  // row becomes row 0.
  if (grid.Rows() > 1) grid.DeleteRows(0, Cell(grid.Rows() - 1));
  if (grid.Rows() < 1) grid.SetRows(1);
  // Starts at -1, the hidden position column, so that the remaining row does not keep an old
  // position number.
  for (int col = kFilterColPosition; col <= kFilterColValue; ++col) grid.SetText(0, Cell(col), "");
  ShadeFirstLogicCell(grid);
}

// Four rows mean three lines; a grid without rows gives 0, not -1.
int FilterLineCount(const QuelGrid& grid) { return grid.Rows() > 0 ? grid.Rows() - 1 : 0; }

// Refills the lists of all filter levels' grids, not just the clicked one. A grid receives the
// fields of its own level, which is why a picked text leads CompleteEntryLine back to the same
// grid.
void FillFieldLists(const clsLevels& catalogue) {
  for (const auto& level : catalogue.NewEnum()) {
    if (!level->m_bFilterLevel || !level->m_grid) continue;
    level->m_grid->ComboClear();
    for (const auto& field : level->m_colFields->NewEnum())
      if (field->m_bFilterLevel) level->m_grid->ComboAddItem(FieldDisplayText(level->m_strSearchLevelName, field->m_strName));
  }
}

void FillOperatorList(QuelGrid& grid, const clsLevels& catalogue, std::string_view fieldText) {
  // Cleared before the lookup, so an unknown field leaves an empty list and not the operators of
  // the cell clicked before.
  grid.ComboClear();
  const auto field = FindCatalogueField(catalogue, fieldText);
  if (!field) return;
  // Operator codes start at 1. Types limited to equality get codes 1 and 2, the others 1 to 6.
  const int last = OffersEqualityOnly(field->m_eType) ? 2 : 6;
  for (int code = 1; code <= last; ++code) grid.ComboAddItem(OperatorText(code));
}

// A null list means free text. Without clearFirst the values are added behind whatever the list
// already holds.
void SetValueEditor(QuelGrid& grid, const std::shared_ptr<clsValues>& values, int row, int col, bool clearFirst) {
  if (clearFirst) grid.ComboClear();
  if (values) {
    grid.SetCellMode(Cell(row), Cell(col), kCellModeComboList);
    for (const auto& value : values->NewEnum()) grid.ComboAddItem(value->m_strValue);
  } else {
    grid.SetCellMode(Cell(row), Cell(col), kCellModeTextBox);
  }
}

void FillLogicList(QuelGrid& grid, const std::vector<std::string>& logicWords) {
  grid.ComboClear();
  for (const std::string& word : logicWords) grid.ComboAddItem(word);
}

void FilterCellClick(QuelGrid& grid, const clsLevels& catalogue, const std::vector<std::string>& logicWords, int row,
                     int col) {
  // Headings have a negative row and no editor to prepare.
  if (row < 0) return;
  const std::string fieldText = grid.Text(Cell(row), kFilterColField);
  switch (col) {
    case kFilterColField:
      grid.SetCellMode(Cell(row), Cell(col), kCellModeComboList);
      FillFieldLists(catalogue);
      break;
    case kFilterColOperator:
      grid.SetCellMode(Cell(row), Cell(col), kCellModeComboList);
      FillOperatorList(grid, catalogue, fieldText);
      break;
    case kFilterColValue:
      SetValueEditor(grid, GetFieldValueList(catalogue, fieldText), row, col, true);
      break;
    case kFilterColLogic:
      grid.SetCellMode(Cell(row), Cell(col), kCellModeComboList);
      FillLogicList(grid, logicWords);
      break;
    default:
      break;
  }
}

void CompleteEntryLine(QuelGrid& grid, const clsLevels& catalogue, int row, int col) {
  // Changing the field of an existing line must not add another row. Once the entry row has become
  // a line it is no longer last, so a second edit of it stops here.
  if (row != grid.Rows() - 1) return;
  const std::string fieldText = grid.Text(Cell(row), Cell(col));
  const std::string levelName = TextBeforeDot(fieldText);
  const std::string fieldName = TextAfterDot(fieldText);
  for (const auto& level : catalogue.NewEnum()) {
    if (!EqualsNoCase(level->m_strSearchLevelName, levelName)) continue;
    for (const auto& field : level->m_colFields->NewEnum())
      if (EqualsNoCase(field->m_strName, fieldName) && level->m_grid) AddFilterLine(*level->m_grid, row);
  }
}

// Expects the entry row, with its Field text already in place. Operator code 1 is the starting
// choice, and the value is a text box until a click on it looks up the field's list.
void AddFilterLine(QuelGrid& grid, int row) {
  DrawingPause pause(grid);
  grid.SetText(Cell(row), kFilterColOperator, OperatorText(1));
  grid.SetCellMode(Cell(row), kFilterColValue, kCellModeTextBox);
  grid.SetCellEnabled(Cell(row), kFilterColLogic, true);
  // Row 0 keeps its empty Logic cell; later lines are joined with "And" unless a word is already
  // there.
  if (row > 0 && grid.Text(Cell(row), kFilterColLogic).empty()) grid.SetText(Cell(row), kFilterColLogic, "And");
  AppendEntryRow(grid);
}

void WriteFilterLine(QuelGrid& grid, int row, const clsLevel* level, const clsField* field) {
  DrawingPause pause(grid);
  // Declared outside the branch because `field` may point to it until the function ends.
  clsField blank;
  if (!field) {
    blank.m_colValues->Add(clsValue{});
    field = &blank;
  }
  if (level) grid.SetText(Cell(row), kFilterColField, FieldDisplayText(level->m_strSearchLevelName, field->m_strName));
  grid.SetText(Cell(row), kFilterColOperator, OperatorText(field->m_eOperator));
  // Item counts from 1. A line has one Value cell, so further values of the field are not shown.
  const std::string value =
      field->m_colValues && field->m_colValues->Count() > 0 ? field->m_colValues->Item(1L)->m_strValue : std::string();
  grid.SetText(Cell(row), kFilterColValue, value);
  // A restored date shows day first whatever the user's order; the key
  // keeps what it stands for, so reading the line back cannot swap it.
  grid.SetKey(Cell(row), kFilterColValue, field->m_eType == kFieldDate ? DayFirstTextToKey(value) : std::string());
  grid.SetText(Cell(row), kFilterColLogic, LogicJoinText(field->m_eOpperand, true));
  grid.SetCellEnabled(Cell(row), kFilterColLogic, true);
  grid.SetCellMode(Cell(row), kFilterColValue, kCellModeTextBox);
  grid.SetText(Cell(row), kFilterColPosition, std::to_string(field->m_nGridPosition));
  const int entry = AppendEntryRow(grid);
  grid.SetText(Cell(entry), kFilterColPosition, std::to_string(entry));
}

void SortFilterLines(QuelGrid& grid, int col) {
  // Lines already in order (as a reader writes them) stay where they are.
  double previous = 0;
  bool ordered = true;
  for (int row = 0; row < grid.Rows() && ordered; ++row) {
    double number = 0;
    ReadDecimalNumber(grid.Text(Cell(row), Cell(col)), number);
    // Equal numbers count as ordered, so 0, 1, 1, 2 is left alone while 0, 2, 1 is sorted.
    if (row > 0 && number < previous) ordered = false;
    previous = number;
  }
  if (ordered) return;
  grid.SetSortType(Cell(col), 1);
  grid.SetSortCriteria(Cell(col), kGridOrderDesc);
  grid.SetSortOrder(Cell(col), 1);
  grid.Sort();
}

bool DeleteFilterLineOnKey(QuelGrid& grid, IPrompt& prompt, std::int16_t keyCode) {
  if (keyCode != kDeleteKeyCode) return false;
  const std::int32_t row = grid.CurrentRow();
  const std::int16_t col = grid.CurrentCol();
  // The entry row cannot be deleted: with 3 rows, only rows 0 and 1 pass. This also guarantees
  // that a row 0 is left for the steps below.
  if (row < 0 || row >= grid.Rows() - 1 || col < 0) return false;
  PromptRequest request;
  request.text = "Are you sure you want to delete this line in the filter?";
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Warning;
  request.defaultResult = PromptResult::Yes;
  if (prompt.Ask(request).result != PromptResult::Yes) return false;
  grid.DeleteRows(Cell(row), 1);
  // After the first line goes, the line below moves up to row 0 with its "And" or "Or", which
  // would then join it to nothing.
  if (grid.Rows() <= 1 || grid.CurrentRow() == 0 || row == 0) {
    grid.SetText(0, kFilterColLogic, "");
    ShadeFirstLogicCell(grid);
  }
  return true;
}

std::shared_ptr<clsField> ReadFilterLine(const QuelGrid& grid, const clsLevels& catalogue, const UserLocale& locale,
                                         int row) {
  const std::string fieldText = grid.Text(Cell(row), kFilterColField);
  const std::string valueText = grid.Text(Cell(row), kFilterColValue);
  clsValue value;
  value.m_strValue = valueText;
  if (GetFieldType(catalogue, fieldText) == kFieldDate) {
    const std::string key = grid.Key(Cell(row), kFilterColValue);
    // The key counts only while the cell still shows its date. With key "20240305" and text
    // "05/03/2024" the key is used, so a month-first user does not get 3 May; once the text is
    // edited, it is read by the user's locale.
    value.m_strValue = !key.empty() && DateKeyToText(key) == valueText ? key : DateToFilterValue(locale, valueText);
  }
  // The bounds are looked up with the text as shown, not the converted date, since that is what
  // the list offered.
  value.m_dMin = GetListedValueBound(catalogue, fieldText, valueText, true);
  value.m_dMax = GetListedValueBound(catalogue, fieldText, valueText, false);
  auto values = std::make_shared<clsValues>();
  values->Add(value);
  auto field = std::make_shared<clsField>();
  field->m_strName = TextAfterDot(fieldText);
  field->m_eOperator = OperatorFromText(grid.Text(Cell(row), kFilterColOperator));
  field->m_eOpperand = LogicFromText(grid.Text(Cell(row), kFilterColLogic));
  field->m_strPath = GetFieldPath(catalogue, fieldText);
  field->m_eType = GetFieldType(catalogue, fieldText);
  // The position stored is the line's present row, counted from 0, not the number in the hidden
  // column.
  field->m_nGridPosition = row;
  field->m_colValues = values;
  return field;
}

std::string DateToFilterValue(const UserLocale& locale, std::string_view text) {
  std::string date = FormatXMLDate(locale, text);
  std::string digits;
  // Dropping the hyphens turns "2024-03-05" into "20240305"; an empty date stays empty.
  for (char c : date)
    if (c != '-') digits += c;
  return digits;
}

}  // namespace quel
