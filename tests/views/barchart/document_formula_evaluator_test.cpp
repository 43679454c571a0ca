// The sheet cells' evaluator over the plan's formula engine: formulas that
// compile or not, and results read back through the cells' value slots,
// referring to other columns of the sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/settings/column_def.h"
#include "views/barchart/document_formula_evaluator.h"

namespace quel {
namespace {

// One task with the ID "ABC" and a sheet of three columns. Formulas count columns from 1 while the
// settings count from 0, so COL2 is index 1, the column without a formula that yields the task's
// ID.
class BarchartFormulaEvaluator : public ::testing::Test {
 protected:
  BarchartFormulaEvaluator() : plan(context.MakeNewPlan()), evaluator(*plan, settings) {
    task = plan->AppendNewTask(false);
    plan->GetTask(task)->ID = "ABC";
    settings.m_leftColumnCount = 2;
    settings.m_rightColumnCount = 1;
    SetColumn(0, ColumnDef::kCalculatedField, "@LENGTH(COL2) * 2");
    SetColumn(1, 0, "");
    SetColumn(2, ColumnDef::kCalculatedField, "COL2 + \"!\"");
  }
  void SetColumn(int column, int field, const std::string& formula) {
    ColumnDef& def = settings.m_columns[static_cast<std::size_t>(column)];
    def.m_field.FieldId = field;
    def.m_strFormula = formula;
    def.m_chSummary = 'f';
  }
  // Compiles the column's formula from the settings, then evaluates the compiled form for the
  // fixture's task. The result comes back through the column's own slot in values, and a text
  // result also through texts, so both arrays must live as long as the caller reads them.
  CellValue Evaluate(int column, CellValues& values, ColumnTexts& texts) {
    std::string compiled;
    std::string display;
    EXPECT_TRUE(evaluator.Compile(settings.m_columns[static_cast<std::size_t>(column)].m_strFormula, compiled, display));
    evaluator.Evaluate(compiled, column, task, values, texts);
    return values[static_cast<std::size_t>(column)];
  }

  // The order of these members matters: the plan is made from the context, and the evaluator from
  // the plan and the settings.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  BarchartSettings settings;
  DocumentFormulaEvaluator evaluator;
  int task = -1;
};

TEST_F(BarchartFormulaEvaluator, ResultsReachTheCellSlots) {
  CellValues values{};
  ColumnTexts texts;
  // The length of "ABC" is 3, and doubled that gives 6.
  const CellValue number = Evaluate(0, values, texts);
  EXPECT_EQ(number.kind, CellValue::kNumber);
  EXPECT_DOUBLE_EQ(number.value, 6.0);
  const CellValue text = Evaluate(2, values, texts);
  EXPECT_EQ(text.kind, CellValue::kText);
  EXPECT_EQ(texts[2], "ABC!");
  // Division by zero still compiles. The failure appears only on evaluation, in the slot's type
  // rather than its kind.
  SetColumn(2, ColumnDef::kCalculatedField, "1/0");
  EXPECT_EQ(Evaluate(2, values, texts).type, CellValue::kError);
}

TEST_F(BarchartFormulaEvaluator, RefusedFormulasSayWhy) {
  // The old text shows that a refused compile empties its output instead of leaving the earlier
  // formula there.
  std::string compiled = "stale";
  std::string display;
  EXPECT_FALSE(evaluator.Compile("(1 + 2", compiled, display));
  EXPECT_TRUE(compiled.empty());
  evaluator.CheckFormula("(1 + 2", 1, 3);
  EXPECT_EQ(context.Context().m_strLastError, "Missing close bracket");

  // Column 1 reading column 3, which reads column 1, never ends.
  SetColumn(2, ColumnDef::kCalculatedField, "COL1 + 1");
  // Emptied by hand, so that a message found afterwards can only come from the check that follows.
  context.Context().m_strLastError.clear();
  evaluator.CheckFormula("COL3 * 2", 1, 3);
  const std::string loop = context.Context().m_strLastError;
  EXPECT_FALSE(loop.empty());
  context.Context().m_strLastError.clear();
  // COL2 has no formula of its own, so the chain of references ends there and no message is set.
  evaluator.CheckFormula("COL2 * 2", 1, 3);
  EXPECT_TRUE(context.Context().m_strLastError.empty()) << context.Context().m_strLastError;
}

}  // namespace
}  // namespace quel
