/*
 * Compiles a sheet's column formulas when the columns are set and evaluates single cells on
 * request. SetColumns has to run first, since it fills the tokens and literal pools the evaluator
 * reads. For a cell, the result slots are reset, the evaluator fills the column's slot, and that
 * slot's kind and value type decide how the text is formatted. The slots are shared by the whole
 * object, so one evaluation overwrites the result of the one before.
 */
#include "document/formulas/formula_columns.h"

#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/formulas/calc.h"
#include "document/string_ids.h"

namespace quel {

namespace {

constexpr int kSpacerField = 40;

bool IsUnusableField(int field) { return field == kSpacerField || (field >= 51 && field <= 72 && field != 65); }

}  // namespace

FormulaColumns::FormulaColumns(CBrenmoDoc& document)
    : document_(document), calc_(std::make_unique<CCalc>(document, *this)) {
  for (std::u16string& slot : textSlots_) slot.reserve(kMaxFormulaText + 1);
  for (std::u16string& text : textResults_) text.reserve(kMaxFormulaText + 1);
}

FormulaColumns::~FormulaColumns() = default;

void FormulaColumns::SetColumns(std::vector<FormulaColumnDef> columns) {
  if (columns.size() > static_cast<std::size_t>(kMaxColumns)) columns.resize(kMaxColumns);
  columns_ = std::move(columns);
  for (int c = 0; c < Count(); ++c) {
    const std::size_t i = Index(c);
    tokens_[i].clear();
    pools_[i].clear();
    compileErrors_[i] = 0;
    if (columns_[i].fieldId != FormulaColumnDef::kCalculatedField) continue;
    int result = calc_->CompileAndBracket(columns_[i].formula, tokens_[i], pools_[i]);
    // Types are checked only for a formula that compiled, and the first error found is the one
    // kept.
    if (result == 0) result = calc_->CheckTypes(tokens_[i]);
    if (result != 0) {
      tokens_[i].clear();
      pools_[i].clear();
    }
    LocateTextLiterals(tokens_[i], pools_[i]);
    // Stored beside the emptied tokens, this code is what tells a refused formula from an empty
    // one.
    compileErrors_[i] = result;
  }
  ResetFormulaSlots();
}

void FormulaColumns::ResetFormulaSlots() {
  for (int c = 0; c < Count(); ++c) {
    const int field = columns_[Index(c)].fieldId;
    FormulaToken& slot = results_[Index(c)];
    if (field == FormulaColumnDef::kCalculatedField) {
      slot = FormulaToken{kTokPending, 0, true, 0.0, 0, 0};
    } else if (IsUnusableField(field)) {
      slot = FormulaToken::Error(kFormulaBadField);
    } else {
      slot = FormulaToken{kTokField, 2, true, static_cast<double>(field), 0, 0};
    }
    // Marks are cleared too, so a caller in the middle of a row must save and restore them.
    inProgress_[Index(c)] = false;
  }
}

const FormulaToken& FormulaColumns::EvaluateCell(int column, int task) {
  ResetFormulaSlots();
  calc_->Evaluate(task, column, 0);
  // The reference is to the live slot; copy the token before evaluating another cell.
  return results_[Index(column)];
}

std::string FormulaColumns::GetFieldCellText(int field, int task) const {
  const CTask* record = document_.GetTask(task);
  return record == nullptr ? std::string() : document_.GetTaskFieldText(field, *record);
}

std::string FormulaColumns::GetCellText(int column, int task) {
  if (column < 0 || column >= Count()) return {};
  const FormulaToken& result = EvaluateCell(column, task);
  switch (result.kind) {
    case kTokError: return LoadResString(kStrError);
    case kTokBlankSummary: return {};
    case kTokField: return GetFieldCellText(static_cast<int>(result.value), task);
    case kTokOperand: break;
    default: return {};
  }
  switch (result.sub) {
    case kValText: return ToUtf8(textResults_[Index(column)]);
    case kValDuration: return document_.FormatDuration(static_cast<int>(result.value), false);
    case kValDate: return document_.FormatDate(static_cast<int>(result.value), false);
    default: return document_.FormatNumber(result.value, 0, columns_[Index(column)].decimals);
  }
}

}  // namespace quel
