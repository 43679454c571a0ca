#pragma once
// The engine column model of a task sheet as its formulas see it: up to
// 100 column definitions, each calculated column's compiled tokens and
// literal pool, the per-column result slot, twenty level slots and text
// result, and the thirty text slots shared by every evaluation. The last
// column is the weighting column of summary mode 'w'.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "document/formulas/formula_token.h"

namespace quel {

class CBrenmoDoc;
class CCalc;

struct FormulaColumnDef {
  static constexpr int kCalculatedField = 41;
  // Formula of a calculated column (or the weighting formula).
  std::string formula;
  int fieldId = kCalculatedField;
  // 's', 'o', 'a', 'w', 'f' or 'b'; 0 counts as 'f'.
  char summary = 'f';
  // Decimals of a number result.
  int decimals = 2;
};

class FormulaColumns {
 public:
  static constexpr int kMaxColumns = 100;
  static constexpr int kLevelSlots = 20;
  static constexpr int kTextSlots = 30;

  explicit FormulaColumns(CBrenmoDoc& document);
  ~FormulaColumns();
  FormulaColumns(const FormulaColumns&) = delete;
  FormulaColumns& operator=(const FormulaColumns&) = delete;

  // Replaces the columns (those after the 100th are dropped) and compiles
  // every calculated column. A formula that does not compile, or does not
  // pass the type check, is kept with its error: the column shows "Error".
  void SetColumns(std::vector<FormulaColumnDef> columns);
  const std::vector<FormulaColumnDef>& Columns() const { return columns_; }
  int Count() const { return static_cast<int>(columns_.size()); }
  // 0, or the code its formula was refused with.
  int CompileError(int column) const { return compileErrors_[Index(column)]; }
  int WeightingColumn() const { return Count() - 1; }
  CCalc& Calc() { return *calc_; }
  CBrenmoDoc& Document() const { return document_; }

  // Calculated columns become pending, the spacer and the link and
  // resource-sheet fields (51-72 but 65) errors, every other column a
  // reference to its field.
  void ResetFormulaSlots();
  // Resets the slots and evaluates the column for the task.
  const FormulaToken& EvaluateCell(int column, int task);
  // The cell text of a calculated column: "Error" for an error, "" for a
  // blank summary, numbers with the column's decimals, durations and dates
  // in the plan's formats, texts as they are.
  std::string GetCellText(int column, int task);
  // The text the sheet shows for a field of the task (field 102 and the like).
  std::string GetFieldCellText(int field, int task) const;

  // ---- Slots (read and written by CCalc) ----
  const FormulaTokens& Tokens(int column) const { return tokens_[Index(column)]; }
  const std::string& Pool(int column) const { return pools_[Index(column)]; }
  FormulaToken& ResultSlot(int column) { return results_[Index(column)]; }
  FormulaToken& LevelSlot(int column, int level) { return levels_[Index(column)][Level(level)]; }
  std::u16string& TextResult(int column) { return textResults_[Index(column)]; }
  std::u16string& TextSlot(int slot) { return textSlots_[static_cast<std::size_t>(slot)]; }
  // Marks of the columns being evaluated for the current row.
  bool& InProgress(int column) { return inProgress_[Index(column)]; }

 private:
  static std::size_t Index(int column) { return static_cast<std::size_t>(column); }
  static std::size_t Level(int level) {
    return static_cast<std::size_t>(level < 0 ? 0 : level >= kLevelSlots ? kLevelSlots - 1 : level);
  }

  CBrenmoDoc& document_;
  std::unique_ptr<CCalc> calc_;
  std::vector<FormulaColumnDef> columns_;
  std::array<FormulaTokens, kMaxColumns> tokens_;
  std::array<std::string, kMaxColumns> pools_;
  std::array<int, kMaxColumns> compileErrors_{};
  std::array<FormulaToken, kMaxColumns> results_{};
  std::array<std::array<FormulaToken, kLevelSlots>, kMaxColumns> levels_{};
  std::array<std::u16string, kMaxColumns> textResults_;
  std::array<std::u16string, kTextSlots> textSlots_;
  std::array<bool, kMaxColumns> inProgress_{};
};

}  // namespace quel
