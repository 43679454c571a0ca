#pragma once
// The sheet cells' formula evaluator over the plan's formula engine: the
// sheet's columns are mirrored into a formula column model when they are
// compiled, and each evaluation leaves the engine's result in the cells'
// value slots.
#include <memory>
#include <string>

#include "views/barchart/barchart_cells.h"

namespace quel {

class BarchartSettings;
class CBrenmoDoc;
class FormulaColumns;

class DocumentFormulaEvaluator final : public ColumnFormulaEvaluator {
 public:
  DocumentFormulaEvaluator(CBrenmoDoc& document, const BarchartSettings& settings);
  ~DocumentFormulaEvaluator() override;

  // Compiles, brackets and type checks; the stored form in `compiled`, the
  // formula as typed in `display`.
  bool Compile(const std::string& formula, std::string& compiled, std::string& display) override;
  // Shows why the column's formula was refused.
  void CheckFormula(const std::string& formula, int columnNumber, int columnCount) override;
  void Evaluate(const std::string& compiled, int column, int task, CellValues& values, ColumnTexts& texts) override;

 private:
  void MirrorColumns();

  CBrenmoDoc& document_;
  const BarchartSettings& settings_;
  std::unique_ptr<FormulaColumns> columns_;
  bool stale_ = true;
};

}  // namespace quel
