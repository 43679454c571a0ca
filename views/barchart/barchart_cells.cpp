/*
 * Turns a task and a column into the text of a sheet cell. CellText decides whether the row may
 * show the field, then asks the plan for ordinary fields and the formula evaluator, by way of a
 * cache, for calculated ones. Compiled formulas, cell values and text results are all indexed by
 * column number, so CompileColumnFormulas has to run before calculated cells are read and again
 * after columns move or change. Cached texts stay until that method or ClearLabelCache drops them.
 */
#include "views/barchart/barchart_cells.h"

#include <cmath>

#include "core/dates/numbers_dates.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "model/records/task_record.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/string_ids.h"

namespace quel {
namespace {

// Columns with these fields enter a formula as kError instead of as a field to look up.
bool IsEvaluatorSpecialField(int field) {
  return field == ColumnDef::kSpacerField || (field >= 51 && field <= 72 && field != 65);
}

// The task fills the upper 32 bits and the column the lower: task 3, column 2 gives 3 * 2^32 + 2 =
// 12884901890. Going through uint32_t stops a negative column from spreading its sign into the
// task half.
std::uint64_t CacheKey(int task, int column) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(task)) << 32) | static_cast<std::uint32_t>(column);
}

}  // namespace

bool IsSheetTextField(int field) {
  switch (field) {
    case 0: case 2: case 3: case 28: case 29: case 50: case 73:
      return true;
    default:
      return false;
  }
}

BarchartCells::BarchartCells(BarchartSettings& settings, const BarchartCellPlan& plan,
                             ColumnFormulaEvaluator& evaluator)
    : settings_(settings), plan_(plan), evaluator_(evaluator) {}

namespace {

// What a task's cells show by its type's default style and its own setting.
enum class CellsShown { all, textWithId, textWithoutId };

// The two codes are numbered differently: a type default of 1 hides the ID, while a task's own
// setting of 1 shows all cells and 2 hides the ID. Own settings count only while individual styles
// are on; a type outside the table hides nothing.
CellsShown ShownCells(const BarchartSettings& settings, int setting, int type) {
  if (setting == 0) {
    const int hide = type >= 0 && type < BarchartSettings::kTaskKinds
                         ? settings.m_defaultTaskStyles[static_cast<std::size_t>(type)].m_hideCells
                         : 0;
    if (hide == 1) return CellsShown::textWithoutId;
    if (hide != 0) return CellsShown::textWithId;
  }
  if (settings.m_useIndividualStyles != 0 && setting > 1)
    return setting == 2 ? CellsShown::textWithoutId : CellsShown::textWithId;
  return CellsShown::all;
}

}  // namespace

std::string BarchartCells::GetCellText(int field, const CTask& task, int column, bool force, int extra) {
  return CellText(field, task, column, force, extra, 0);
}

std::string BarchartCells::CellText(int field, const CTask& task, int column, bool force, int extra,
                                    int extraDecimals) {
  // force lifts the hiding here only; CalculatedText tests the task's style again, so a calculated
  // cell can still come back empty.
  if (!force) {
    if (plan_.IsSheetRestricted(task) && field != kFieldId && field != kFieldDescription && field != kFieldIgnoreTask)
      return {};
    const CellsShown shown = ShownCells(settings_, plan_.CellSetting(task), task.TaskType);
    if (shown != CellsShown::all && !IsSheetTextField(field)) return {};
    if (shown == CellsShown::textWithoutId && field == kFieldId) return {};
  }
  if (field == kFieldUnknown) return LoadResString(kStrUnknownFieldCell);
  if (field == ColumnDef::kCalculatedField) {
    // The cache key holds no decimals, so a text with extra digits must bypass the cache or it
    // would later be returned for the normal cell.
    return extraDecimals == 0 ? GetCalculatedCellText(column, plan_.TaskIndex(task))
                              : CalculatedText(column, plan_.TaskIndex(task), extraDecimals);
  }
  // Without a column definition there is no format to apply: -1 is passed for format and decimals,
  // and zeros are kept.
  if (column < 0 || column >= kCellColumnCapacity) return plan_.FieldText(field, task, -1, -1, false, force, extra);
  const ColumnDef& def = settings_.m_columns[static_cast<std::size_t>(column)];
  return plan_.FieldText(field, task, def.m_nFormat, def.m_nDecimals, def.m_bHideZeros != 0, force, extra);
}

std::string BarchartCells::GetCalculatedCellText(int column, int task) {
  const std::uint64_t key = CacheKey(task, column);
  // Empty texts are cached too, so a hidden or blank cell is not worked out twice.
  if (const auto found = labelCache_.find(key); found != labelCache_.end()) return found->second;
  std::string text = CalculatedText(column, task, 0);
  return labelCache_.emplace(key, std::move(text)).first->second;
}

// Runs before each evaluation because the evaluator writes its result over the column's own entry.
// For an ordinary field, value carries the field id, not the field's content.
void BarchartCells::PrepareCellValues() {
  for (int c = 0; c < settings_.ColumnCount() && c < kCellColumnCapacity; ++c) {
    const int field = settings_.m_columns[static_cast<std::size_t>(c)].m_field.GetFieldId();
    CellValue& value = cellValues_[static_cast<std::size_t>(c)];
    value = {};
    if (field == ColumnDef::kCalculatedField) {
      value.type = CellValue::kCalculated;
    } else if (IsEvaluatorSpecialField(field)) {
      value.type = CellValue::kError;
    } else {
      value.type = CellValue::kField;
      value.value = field;
    }
  }
}

CellValue BarchartCells::EvaluateColumn(int column, int task) {
  PrepareCellValues();
  evaluator_.Evaluate(compiled_[static_cast<std::size_t>(column)], column, task, cellValues_, columnTexts_);
  return cellValues_[static_cast<std::size_t>(column)];
}

std::string BarchartCells::CalculatedText(int column, int taskIndex, int extraDecimals) {
  // This check guards the array accesses below and in EvaluateColumn, which does not test the
  // column itself.
  if (column < 0 || column >= kCellColumnCapacity || taskIndex < 0) return {};
  const CTask& task = plan_.Task(taskIndex);
  // Cells the task's style hides are not evaluated at all.
  if (ShownCells(settings_, plan_.CellSetting(task), task.TaskType) != CellsShown::all) return {};
  const CellValue result = EvaluateColumn(column, taskIndex);
  if (result.type == CellValue::kEmpty) return {};
  if (result.type == CellValue::kError) return LoadResString(kStrError);
  const ColumnDef& def = settings_.m_columns[static_cast<std::size_t>(column)];
  // Tested after the error case, so a failing formula still shows its error on a summary row.
  if (task.TaskType == kTaskSummary && def.m_chSummary == 'b') return {};
  switch (result.kind) {
    case CellValue::kNumber: {
      std::string text = plan_.FormatNumber(result.value, def.m_nFormat, def.m_nDecimals + extraDecimals);
      // Zero is judged on the formatted text: 0.004 shown as 0.00 is hidden as well.
      if (def.m_bHideZeros == 1 && plan_.ParseNumber(text) == 0.0) return {};
      return text;
    }
    case CellValue::kDuration:
      if (result.value == 0.0 && def.m_bHideZeros != 0) return {};
      return plan_.FormatDuration(static_cast<int>(result.value));
    case CellValue::kDate:
      return plan_.FormatDate(static_cast<int>(result.value));
    case CellValue::kText:
      return columnTexts_[static_cast<std::size_t>(column)];
    default:
      return {};
  }
}

bool BarchartCells::CompileColumnFormulas() {
  bool compiled = true;
  const int count = settings_.ColumnCount();
  for (int c = 0; c < count && c < kCellColumnCapacity; ++c) {
    const auto index = static_cast<std::size_t>(c);
    ColumnDef& def = settings_.m_columns[index];
    compiled_[index].clear();
    display_[index].clear();
    if (def.m_field.GetFieldId() != ColumnDef::kCalculatedField) continue;
    // A failure does not end the loop, so each faulty column gets its own CheckFormula call.
    if (!evaluator_.Compile(def.m_strFormula, compiled_[index], display_[index])) {
      evaluator_.CheckFormula(def.m_strFormula, c + 1, count);
      compiled = false;
    }
  }
  // Texts cached under the former formulas would otherwise still be returned.
  labelCache_.clear();
  return compiled;
}

void BarchartCells::ClearLabelCache(int taskCount) {
  int calculated = 0;
  for (int c = 0; c < settings_.ColumnCount() && c < kCellColumnCapacity; ++c) {
    if (settings_.m_columns[static_cast<std::size_t>(c)].m_field.GetFieldId() == ColumnDef::kCalculatedField)
      ++calculated;
  }
  labelCache_.clear();
  // With 200 tasks and 3 calculated columns, the size is worked out for 600 entries.
  labelCache_.reserve(static_cast<std::size_t>(HashTableSizeFor(taskCount * calculated)));
}

}  // namespace quel
