#pragma once
// The filter grids: each a table of filter lines (Logic, Field, Operator,
// Value, and a hidden column with the line's stored position) whose last
// row is the entry row. These functions lay a grid out, fill its one
// drop-down list for the clicked cell, turn the entry row into a line,
// write stored lines back, delete a line and read one into a field record.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "companions/report_designer/cls_level.h"

namespace quel {

class IPrompt;
class QuelGrid;
struct UserLocale;

inline constexpr std::int32_t kCellModeTextBox = 3;
inline constexpr std::int32_t kCellModeComboList = 5;
// The system colour of inactive borders, which shades the first line's Logic cell.
inline constexpr std::int32_t kInactiveBorderColour = 0x00B4B4B4;
inline constexpr std::int32_t kEntryRowLogicColour = 0x00FFFFFF;
inline constexpr int kFilterColLogic = 0;
inline constexpr int kFilterColField = 1;
inline constexpr int kFilterColOperator = 2;
inline constexpr int kFilterColValue = 3;
inline constexpr int kFilterColPosition = -1;
inline constexpr std::int16_t kDeleteKeyCode = 46;
inline constexpr std::int16_t kEnterKeyAscii = 13;

// "RISK.Owner": the level's name in capitals, a full stop, the field's name.
std::string FieldDisplayText(std::string_view levelName, std::string_view fieldName);

// Lookups of a Field cell's text in the level catalogue (names compared
// without regard to case).
std::shared_ptr<clsLevel> FindCatalogueLevel(const clsLevels& catalogue, std::string_view fieldText);
std::shared_ptr<clsField> FindCatalogueField(const clsLevels& catalogue, std::string_view fieldText);
// The field's type; 1 (text) when it is not in the catalogue.
int GetFieldType(const clsLevels& catalogue, std::string_view fieldText);
std::string GetFieldPath(const clsLevels& catalogue, std::string_view fieldText);
// The field's listed values; none when it lists none.
std::shared_ptr<clsValues> GetFieldValueList(const clsLevels& catalogue, std::string_view fieldText);
// The bound of the first listed value of exactly that text that has a range; 0 otherwise.
double GetListedValueBound(const clsLevels& catalogue, std::string_view fieldText, std::string_view valueText,
                           bool minimum);

// One fixed row and column, four columns, the position column hidden, the
// headings in bold, and the entry row alone with its Logic cell shaded.
void SetUpFilterGrid(QuelGrid& grid);
// Back to the entry row alone, its Logic cell disabled and shaded.
void ResetFilterGrid(QuelGrid& grid);
// The rows before the entry row.
int FilterLineCount(const QuelGrid& grid);

// Each filter level's grid list: the level's filterable fields.
void FillFieldLists(const clsLevels& catalogue);
void FillOperatorList(QuelGrid& grid, const clsLevels& catalogue, std::string_view fieldText);
void SetValueEditor(QuelGrid& grid, const std::shared_ptr<clsValues>& values, int row, int col, bool clearFirst);
void FillLogicList(QuelGrid& grid, const std::vector<std::string>& logicWords);
// A click on a cell, before its editor opens: the editor kind and list.
void FilterCellClick(QuelGrid& grid, const clsLevels& catalogue, const std::vector<std::string>& logicWords, int row,
                     int col);
// After the Field cell of the entry row named a catalogue field: the row
// becomes a line and a new entry row follows.
void CompleteEntryLine(QuelGrid& grid, const clsLevels& catalogue, int row, int col);
void AddFilterLine(QuelGrid& grid, int row);
// A stored line into the entry row (a DATE value shown day first).
void WriteFilterLine(QuelGrid& grid, int row, const clsLevel* level, const clsField* field);
// Rows in the order of the numbers in the column, ascending.
void SortFilterLines(QuelGrid& grid, int col);
// Delete released on a line: asks and deletes it; the new first line has no
// logic. True when a line went.
bool DeleteFilterLineOnKey(QuelGrid& grid, IPrompt& prompt, std::int16_t keyCode);
// The line as a field record with one value.
std::shared_ptr<clsField> ReadFilterLine(const QuelGrid& grid, const clsLevels& catalogue, const UserLocale& locale,
                                         int row);
// The text read as a date the user's way, as "yyyymmdd"; "" for no date.
std::string DateToFilterValue(const UserLocale& locale, std::string_view text);

}  // namespace quel
