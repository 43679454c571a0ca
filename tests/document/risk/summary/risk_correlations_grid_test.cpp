// The correlations grid and the Select Distributions lists over real risks:
// how a typed coefficient reads, that it is stored in both risks at once,
// the rows and their order, and the lists' Add, Remove, OK and Cancel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/risk/summary/risk_correl_selection.h"
#include "document/risk/summary/risk_correlations_grid.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/risk.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/document/task_edit/cell_edit_fakes.h"

namespace quel {
namespace {

// One typed text and the coefficient expected from it. The name becomes the end of the test's
// name, so GoogleTest needs it to be unique and made of letters, digits or underscores.
struct CoefficientCase {
  const char* name;
  const char* text;
  double coefficient;
};

class TypedCoefficientTest : public ::testing::TestWithParam<CoefficientCase> {};

TEST_P(TypedCoefficientTest, ReadsAsACoefficientOrAPercentage) {
  // None of the cases expects 99, so an output that was left unwritten would fail the comparison.
  double read = 99.0;
  ASSERT_TRUE(ReadCorrelationCoefficient(GetParam().text, read));
  EXPECT_DOUBLE_EQ(read, GetParam().coefficient);
}

// The cases mark where the reading changes: "1" is the coefficient 1.0, but "2" is taken as 2% and
// gives 0.02. A percent sign forces the second reading, so "1%" gives 0.01. Reading does not limit
// the result, as "150" gives 1.5; the limit of 1 shows up when the grid stores the value.
INSTANTIATE_TEST_SUITE_P(Texts, TypedCoefficientTest,
                         ::testing::Values(CoefficientCase{"Fifty", "50", 0.5}, CoefficientCase{"FiftyPercent", "50%", 0.5},
                                           CoefficientCase{"Half", "0.5", 0.5}, CoefficientCase{"One", "1", 1.0},
                                           CoefficientCase{"Two", "2", 0.02}, CoefficientCase{"MinusThirty", "-30", -0.3},
                                           CoefficientCase{"OneFifty", "150", 1.5},
                                           CoefficientCase{"OnePercent", "1%", 0.01}),
                         [](const ::testing::TestParamInfo<CoefficientCase>& param) { return std::string(param.param.name); });

TEST(TypedCoefficientReadTest, ATextWithoutANumberIsRefused) {
  double read = 0.0;
  EXPECT_FALSE(ReadCorrelationCoefficient("abc", read));
  EXPECT_FALSE(ReadCorrelationCoefficient("", read));
}

// Three duration risks: A correlated with C (-20%) and B (40%).
class CorrelationsGridTest : public ::testing::Test {
 protected:
  // The order of declaration matters here: log is handed to calls, calls to grid, and the grid's
  // callback writes to notices. Declaring grid after these also means it is destroyed before them.
  CorrelationsGridTest()
      : plan(context.MakeNewPlan()), calls(log), grid(calls, plan->GetNumberFormat(), [this](CorrelationGridNotice n) {
          notices.push_back(n);
        }) {
    for (const char* id : {"A", "B", "C", "E"}) AppendTestTask(*plan, id, 10, kTaskNormal, std::string("Task ") + id);
    // Risks 0, 1 and 2 belong to tasks A, B and C. The existence risk added next takes index 3, on
    // task E.
    for (int t = 0; t < 3; ++t) AddDurationRisk(*plan, t, kRiskTypeTriangle, 8, 10, 14);
    plan->AddExistenceRisk(3);
    // C is correlated before B on purpose for the tests: rows that come out as B, C are then
    // sorted and not merely in the order of entry.
    SetCorrelation(*Risk(0), *Risk(2), -0.2);
    SetCorrelation(*Risk(0), *Risk(1), 0.4);
    plan->UpdateRiskCache();
    for (int i = 0; i < plan->GetRiskList().GetCount(); ++i) all.push_back(Risk(i));
    grid.SetPartners(all);
  }
  CRisk* Risk(int index) { return plan->GetRisk(index); }
  // Gives 0 for a pair that does not exist, because r starts at 0. A missing pair and a stored 0
  // look the same here, so the test of removal checks GetCorrelation's own result instead.
  double Stored(int from, int to) {
    double r = 0.0;
    GetCorrelation(*Risk(from), *Risk(to), r);
    return r;
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  CallLog log;
  FakeDeferredCalls calls;
  std::vector<CorrelationGridNotice> notices;
  CRiskCorrelationsGrid grid;
  std::vector<CRisk*> all;
};

TEST_F(CorrelationsGridTest, RowsListThePartnersSortedWithPercentCoefficients) {
  grid.Fill(Risk(0));
  const GridCellModel& cells = grid.Cells();
  // Row 0 is the header, so A's two partners make 3 rows and the first partner is row 1.
  ASSERT_EQ(cells.RowCount(), 3);
  EXPECT_EQ(cells.GetItemText(0, 0), "Correlated To");
  EXPECT_EQ(cells.GetItemText(1, 0), "B - Task B");
  EXPECT_EQ(cells.GetItemText(1, 1), "40%");
  EXPECT_EQ(cells.GetItemText(2, 1), "-20%");
  EXPECT_FALSE(cells.IsCellEditable(1, 0));
  // Fill leaves the first partner row selected without any call to FocusCell.
  EXPECT_EQ(grid.GetSelectedCorrelToRisk(), Risk(1));
  EXPECT_EQ(grid.FindRiskByKey(Risk(2)->m_strKey), Risk(2));
}

TEST_F(CorrelationsGridTest, SortingByCoefficientComparesWholeNumbers) {
  SetCorrelation(*Risk(0), *Risk(1), 0.05);
  grid.Fill(Risk(0));
  // With B lowered to 5%, an ascending sort on column 1 moves C's -20% above it, the reverse of
  // the order by name.
  grid.Cells().SortItems(1, true);
  EXPECT_EQ(grid.Cells().GetItemText(1, 1), "-20%");
  EXPECT_EQ(grid.Cells().GetItemText(2, 1), "5%");
}

TEST_F(CorrelationsGridTest, TypingStoresTheCoefficientInBothRisksAtOnce) {
  grid.Fill(Risk(0));
  // Row 2 is C, since the partners are sorted by name.
  grid.FocusCell(2, 1);
  // No commit follows: each change of the editor's text is stored straight away, in both
  // directions.
  grid.EditorTextChanged("-30");
  EXPECT_DOUBLE_EQ(Stored(0, 2), -0.3);
  EXPECT_DOUBLE_EQ(Stored(2, 0), -0.3);
  // "150" reads as 1.5 and is held to 1.0 when stored.
  grid.EditorTextChanged("150");
  EXPECT_DOUBLE_EQ(Stored(2, 0), 1.0);
  // Notices go through the deferred calls, so they have to be run before the list is looked at.
  calls.RunAll();
  EXPECT_EQ(notices.back(), CorrelationGridNotice::Typing);
}

TEST_F(CorrelationsGridTest, TypingIntoCorrelatedToChangesNothing) {
  grid.Fill(Risk(0));
  // Column 0 holds the partner's name; typing there must not be taken for a coefficient.
  grid.FocusCell(1, 0);
  grid.EditorTextChanged("90");
  EXPECT_FALSE(grid.SetCoefficientFromText("90", 1, 0));
  EXPECT_DOUBLE_EQ(Stored(0, 1), 0.4);
}

TEST_F(CorrelationsGridTest, AnAcceptedEditTellsTheOwnerAndShowsTheStoredValue) {
  grid.Fill(Risk(0));
  // A committed "0.75" is stored as a coefficient, and the cell is then rewritten from the stored
  // value, as 75%.
  ASSERT_TRUE(grid.Cells().CommitText(1, 1, "0.75"));
  calls.RunAll();
  EXPECT_DOUBLE_EQ(Stored(1, 0), 0.75);
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.front(), CorrelationGridNotice::Changed);
  EXPECT_EQ(grid.Cells().GetItemText(1, 1), "75%");
}

TEST_F(CorrelationsGridTest, AGridWithOnlyItsHeaderHasNoSelectedPartner) {
  // The existence risk has no partners, which leaves the header alone. A null risk is accepted as
  // well and also gives no selection.
  grid.Fill(Risk(3));
  EXPECT_EQ(grid.Cells().RowCount(), 1);
  EXPECT_EQ(grid.GetSelectedCorrelToRisk(), nullptr);
  grid.Fill(nullptr);
  EXPECT_EQ(grid.GetSelectedCorrelToRisk(), nullptr);
}

TEST_F(CorrelationsGridTest, SelectionOffersDistributionsOnlyAndKeepsTheCurrentApart) {
  // Of the four risks passed in, C is the current one, A is already its partner, B is free to add,
  // and E is left out for its kind.
  RiskCorrelSelection selection(*Risk(2), all);
  EXPECT_EQ(selection.Current().text, "C - Task C");
  ASSERT_EQ(selection.Selected().size(), 1u);
  EXPECT_EQ(selection.Selected()[0].text, "A - Task A");
  ASSERT_EQ(selection.Available().size(), 1u);  // never the existence risk
  EXPECT_EQ(selection.Available()[0].text, "B - Task B");
}

TEST_F(CorrelationsGridTest, AddAndOkCorrelatesBothAtOne) {
  RiskCorrelSelection selection(*Risk(2), all);
  // The argument is a position in Available and the result a position in Selected: B leaves place
  // 0 of the one and lands at place 1 of the other, behind A.
  EXPECT_EQ(selection.Add({0}), std::vector<int>{1});
  EXPECT_TRUE(selection.Available().empty());
  EXPECT_DOUBLE_EQ(Stored(1, 2), 0.0);  // not before OK
  selection.Apply();
  // A pair made here starts at coefficient 1 in both risks, while the pair of A and B, which this
  // selection does not concern, keeps its 0.4.
  EXPECT_DOUBLE_EQ(Stored(1, 2), 1.0);
  EXPECT_DOUBLE_EQ(Stored(2, 1), 1.0);
  EXPECT_DOUBLE_EQ(Stored(0, 1), 0.4);
}

TEST_F(CorrelationsGridTest, RemoveAndCancelLeavesThePairs) {
  {
    // The block ends without Apply, so the removal is dropped with the object.
    RiskCorrelSelection selection(*Risk(2), all);
    selection.Remove({0});
    EXPECT_EQ(selection.Available().size(), 2u);
  }
  EXPECT_DOUBLE_EQ(Stored(0, 2), -0.2);
  RiskCorrelSelection removed(*Risk(2), all);
  removed.Remove({0});
  removed.Apply();
  double r = 0.0;
  // Both directions are asked for, because each risk keeps its own record of the pair.
  EXPECT_FALSE(GetCorrelation(*Risk(0), *Risk(2), r));
  EXPECT_FALSE(GetCorrelation(*Risk(2), *Risk(0), r));
}

}  // namespace
}  // namespace quel
