/*
 * Compiles and checks column formulas and evaluates them per task through a mirrored copy of the
 * sheet's columns. Compile only marks that copy as stale; the next Evaluate rebuilds it, so
 * compiling many columns costs one rebuild. CheckFormula rebuilds it at once, because its loop
 * test has to follow the current formulas of the other columns.
 */
#include "views/barchart/document_formula_evaluator.h"

#include <algorithm>
#include <vector>

#include "core/edit_error.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/formulas/calc.h"
#include "document/formulas/formula_columns.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/settings/column_def.h"

namespace quel {

namespace {

// The formula's result for the cells: an error, a blank summary, or a value
// of its kind.
CellValue ToCellValue(const FormulaToken& result) {
  CellValue value;
  if (result.Is(kTokError)) {
    value.type = CellValue::kError;
  } else if (result.Is(kTokBlankSummary)) {
    value.type = CellValue::kEmpty;
  } else if (result.IsOperand()) {
    value.type = 1;
    // Any operand that is not a duration, date or text counts as a number. Text leaves 0.0 here,
    // and its characters travel separately through the texts array in Evaluate.
    value.kind = result.sub == kValDuration ? CellValue::kDuration
                 : result.sub == kValDate   ? CellValue::kDate
                 : result.sub == kValText   ? CellValue::kText
                                            : CellValue::kNumber;
    value.value = result.sub == kValText ? 0.0 : result.value;
  } else {
    value.type = CellValue::kEmpty;
  }
  return value;
}

// Compiled, bracketed and type checked: 0 or the first refusal.
int CompileChecked(CCalc& calc, const std::string& formula, FormulaTokens& tokens) {
  std::string pool;
  const int result = calc.CompileAndBracket(formula, tokens, pool);
  // Types are checked only on tokens that compiled, so a compile error is reported ahead of a type
  // error.
  return result != 0 ? result : calc.CheckTypes(tokens);
}

}  // namespace

DocumentFormulaEvaluator::DocumentFormulaEvaluator(CBrenmoDoc& document, const BarchartSettings& settings)
    : document_(document), settings_(settings), columns_(std::make_unique<FormulaColumns>(document)) {}

// Defined here because the header only forward declares FormulaColumns, and unique_ptr needs the
// complete type to delete it.
DocumentFormulaEvaluator::~DocumentFormulaEvaluator() = default;

bool DocumentFormulaEvaluator::Compile(const std::string& formula, std::string& compiled, std::string& display) {
  // The sheet compiles its columns after every change of them.
  stale_ = true;
  FormulaTokens tokens;
  const int result = CompileChecked(columns_->Calc(), formula, tokens);
  // A refused formula leaves an empty compiled form, while display still receives the text as
  // typed.
  compiled = result == 0 ? EncodeFormulaTokens(tokens) : std::string();
  display = formula;
  return result == 0;
}

void DocumentFormulaEvaluator::CheckFormula(const std::string& formula, int columnNumber, int columnCount) {
  FormulaTokens tokens;
  // Compiles again because Compile returns only yes or no, and the message needs the error code.
  int result = CompileChecked(columns_->Calc(), formula, tokens);
  // A formula that reaches its own column through others never ends.
  if (result == 0) {
    MirrorColumns();
    result = columns_->Calc().CheckColumnLoops(EncodeFormulaTokens(tokens), columnNumber, 0, columnCount,
                                               columns_->Columns());
  }
  if (result != 0) ShowEditError(document_.Context(), result, true);
}

void DocumentFormulaEvaluator::MirrorColumns() {
  std::vector<FormulaColumnDef> defs;
  // Columns beyond the engine's limit are left out of the mirror, and Evaluate then skips them.
  const int count = std::min(settings_.ColumnCount(), FormulaColumns::kMaxColumns);
  for (int c = 0; c < count; ++c) {
    const ColumnDef& def = settings_.m_columns[static_cast<std::size_t>(c)];
    // A summary setting of 0 is handed to the engine as 'f'.
    defs.push_back(FormulaColumnDef{def.m_strFormula, def.m_field.GetFieldId(),
                                    def.m_chSummary == 0 ? 'f' : static_cast<char>(def.m_chSummary), def.m_nDecimals});
  }
  columns_->SetColumns(std::move(defs));
  stale_ = false;
}

// The compiled text is not used; the engine works from the mirrored columns. A column outside the
// mirror leaves its slots untouched, and values and texts must have a slot for every mirrored
// column.
void DocumentFormulaEvaluator::Evaluate(const std::string& /*compiled*/, int column, int task, CellValues& values,
                                        ColumnTexts& texts) {
  if (stale_) MirrorColumns();
  if (column < 0 || column >= columns_->Count()) return;
  const auto index = static_cast<std::size_t>(column);
  const FormulaToken& result = columns_->EvaluateCell(column, task);
  values[index] = ToCellValue(result);
  // Results of other kinds leave the text slot as it was, so the kind must be read before the
  // text.
  if (values[index].kind == CellValue::kText) texts[index] = ToUtf8(columns_->TextResult(column));
}

}  // namespace quel
