// The Probabilistic Links and Probabilistic Branch pages with the real plan,
// risk list and undo history: the rows and the entries they add, the totals
// row, the strict percentage reader while typing and at the end of an edit,
// "On" and the risk-analysis guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/task_edit/risk/probability_page_rows.h"
#include "document/task_edit/risk/risk_percent_pages.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/document_test_context.h"
#include "tests/document/task_edit/cell_edit_fakes.h"

namespace quel {
namespace {

constexpr ColourRef kTotalsGreen = 0x00FF00;
// The low byte holds the red part, so 0x0000FF is red here and 0x00FF00 stays green.
constexpr ColourRef kTotalsRed = 0x0000FF;

// P1, P2, P3 precede T (finish to start); T precedes S1, its only
// predecessor, and S2, which X precedes as well.
class PercentPagesTest : public ::testing::Test {
 protected:
  // Both pages are bound to the same task T of one plan, so a test can switch one on and check
  // that the other is untouched. The initialisers depend on the member order below: calls needs
  // log, and the pages need calls.
  PercentPagesTest() : plan(context.MakeNewPlan()), calls(log), links(calls), branch(calls) {
    for (const char* id : {"P1", "P2", "P3", "T", "S1", "S2", "X"}) {
      CTask task;
      task.ID = id;
      task.Description = std::string("Task ") + id;
      task.RemainingDuration = 5;
      plan->AppendTask(task, false);
    }
    for (const char* from : {"P1", "P2", "P3"}) AddPercentLink(from, "T");
    AddPercentLink("T", "S1");
    AddPercentLink("T", "S2");
    // This second predecessor is what makes S2 a fixed row on the branch page, while S1 stays
    // free.
    AddPercentLink("X", "S2");
    // Building the plan must not count in the tests, which compare exact numbers of undo steps and
    // check the modified flag.
    plan->ClearUndoList();
    plan->SetModifiedFlag(false);
    links.SetTask(plan.get(), Index("T"));
    branch.SetTask(plan.get(), Index("T"));
  }
  int Index(const std::string& id) const { return plan->GetTaskIndexById(id); }
  // ASSERT_TRUE needs a function that returns void, so the constructor links through this helper.
  // A failure leaves only the helper, and the caller goes on.
  void AddPercentLink(const std::string& from, const std::string& to, int kind = kLinkFinishToStart) {
    ASSERT_TRUE(plan->AddLink(Index(from), Index(to), 0, kind, false));
  }
  std::vector<std::string> Steps() const { return plan->GetUndoHistory().GetUndoDescriptions(); }
  // "On" on the page, then the grid shows the new risk.
  void TurnOn(CTaskBoxRiskPercentPage& page) {
    // ToggleOn creates the risk when the task has none, and that records an "Add Risk" step. The
    // step and the modified flag are cleared afterwards, so a test that starts with TurnOn counts
    // from zero.
    ASSERT_TRUE(page.ToggleOn());
    ASSERT_NE(page.GetRisk(), nullptr);
    plan->ClearUndoList();
    plan->SetModifiedFlag(false);
  }
  GridCellModel& LinkCells() { return links.Grid().Cells(); }
  // Reads the last row, which is the totals row only while the page has a risk. Without one, the
  // last row is a link or the title.
  std::string Total(CTaskBoxRiskPercentPage& page) {
    GridCellModel& cells = page.Grid().Cells();
    return cells.GetItemText(cells.RowCount() - 1, 1);
  }

  // The order of these members matters: each is built from one above it, and destruction runs
  // backwards, so the pages go before the plan and the deferred calls they use.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  CallLog log;
  FakeDeferredCalls calls;
  CTaskBoxRiskTaskLinks links;
  CTaskBoxRiskTaskBranch branch;
};

TEST_F(PercentPagesTest, WithoutARiskTheLinksAreListedReadOnly) {
  links.UpdatePage();
  EXPECT_EQ(links.GetPageId(), 13);
  EXPECT_EQ(links.GetRisk(), nullptr);
  EXPECT_FALSE(links.IsGridEnabled());
  EXPECT_FALSE(links.Controls().notesEnabled);
  ASSERT_EQ(LinkCells().RowCount(), 4) << "title and three links, no totals row";
  EXPECT_EQ(LinkCells().GetItemText(0, 0), "Preceding Links");
  EXPECT_EQ(LinkCells().GetItemText(0, 1), "Probability");
  std::vector<std::string> texts;
  for (int row = 1; row < 4; ++row) texts.push_back(LinkCells().GetItemText(row, 0));
  // The order of the link rows is not part of what is checked, so the texts are sorted before the
  // comparison.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{" fs P1, Task P1", " fs P2, Task P2", " fs P3, Task P3"}));
  for (int row = 0; row < 4; ++row) EXPECT_FALSE(LinkCells().IsCellEditable(row, 1)) << row;
}

TEST_F(PercentPagesTest, ATaskWithoutLinksKeepsItsHeadings) {
  // P1 has successors but no predecessors, so the page of preceding links has nothing to list.
  links.SetTask(plan.get(), Index("P1"));
  links.UpdatePage();
  ASSERT_EQ(LinkCells().RowCount(), 1);
  EXPECT_EQ(LinkCells().GetItemText(0, 1), "Probability");
}

TEST_F(PercentPagesTest, ANewLinksRiskListsEachLinkAt100AndHoldsItsEntries) {
  ASSERT_TRUE(links.ToggleOn());
  const CRisk* risk = links.GetRisk();
  ASSERT_NE(risk, nullptr);
  // Creating the risk and its three entries together is a single step. The rfind call with
  // position 0 tests for a prefix, leaving the rest of the description open.
  ASSERT_EQ(Steps().size(), 1u);
  EXPECT_EQ(Steps()[0].rfind("Add Risk ", 0), 0u) << Steps()[0];
  EXPECT_TRUE(plan->IsModified());
  // One title row, three links and the totals row make five, which puts the totals in row 4.
  ASSERT_EQ(LinkCells().RowCount(), 5);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(LinkCells().GetItemText(row, 1), "100%");
    EXPECT_TRUE(LinkCells().IsCellEditable(row, 1));
    EXPECT_FALSE(LinkCells().IsCellEditable(row, 0));
  }
  EXPECT_EQ(LinkCells().GetItemText(4, 0), "Total % left to allocate:");
  // With every entry at 100 no number is shown, so the text starts with the blank that otherwise
  // follows the percentage.
  EXPECT_EQ(Total(links), " (OK)") << "entries all at 100 add up";
  EXPECT_EQ(LinkCells().Cell(4, 1)->background, kTotalsGreen);
  // The entries are stored in the risk as soon as it is created; the 100% in the rows is not just
  // a display default.
  ASSERT_EQ(risk->m_lstLinkExist.size(), 3u);
  for (const CRiskLinkExist& entry : risk->m_lstLinkExist) EXPECT_EQ(entry.m_dProbability, 100.0);
  EXPECT_TRUE(links.IsGridEnabled());
}

TEST_F(PercentPagesTest, ALaterLinkIsListedAt100AndEntriesOfGoneLinksStay) {
  TurnOn(links);
  CRisk* risk = links.GetRisk();
  // The entry is looked up afresh at each use, because UpdatePage adds one for the new link and an
  // iterator kept from before could be invalid.
  const auto entryOf = [&](const std::string& id) {
    return std::find_if(risk->m_lstLinkExist.begin(), risk->m_lstLinkExist.end(),
                        [&](const CRiskLinkExist& entry) { return entry.m_nTask == Index(id); });
  };
  // A value other than the default 100 shows later that the old entry was kept and not made anew.
  entryOf("P1")->m_dProbability = 40;
  ASSERT_TRUE(plan->RemoveLink(Index("P1"), Index("T"), 0, kLinkFinishToStart));
  AddPercentLink("X", "T", kLinkStartToStart);
  links.UpdatePage();
  // One link went and one came, so there are still three link rows. The risk holds four entries:
  // P1, P2 and P3 from before, and X.
  ASSERT_EQ(LinkCells().RowCount(), 5);
  // The row is found by its text, since the position of a new link is not fixed by this test. If
  // no row matches, shown stays -1 and the assertion below stops the test.
  int shown = -1;
  for (int row = 1; row < 4; ++row)
    if (LinkCells().GetItemText(row, 0) == " ss X, Task X") shown = row;
  ASSERT_GT(shown, 0);
  EXPECT_EQ(LinkCells().GetItemText(shown, 1), "100%");
  ASSERT_EQ(risk->m_lstLinkExist.size(), 4u);
  ASSERT_NE(entryOf("P1"), risk->m_lstLinkExist.end());
  EXPECT_EQ(entryOf("P1")->m_dProbability, 40.0);
  EXPECT_EQ(entryOf("X")->m_nLinkType, kLinkStartToStart);
}

TEST_F(PercentPagesTest, EntriesOfAKindAbove3OrAGoneTaskShowNoRowAndStay) {
  TurnOn(links);
  CRisk* risk = links.GetRisk();
  // The first extra entry names an existing task but a link kind of 5, the second an ordinary kind
  // but a task index the plan does not have. Each reaches the filter for a different reason.
  risk->m_lstLinkExist.emplace_back(Index("P1"), 5, 30.0);
  risk->m_lstLinkExist.emplace_back(999, kLinkFinishToStart, 20.0);
  links.UpdatePage();
  EXPECT_EQ(LinkCells().RowCount(), 5);
  EXPECT_EQ(risk->m_lstLinkExist.size(), 5u);
  // The hidden entries hold 30 and 20, yet the total still reads as if all entries were at 100, so
  // entries without a row do not count.
  EXPECT_EQ(Total(links), " (OK)");
}

// The values first and second go into entries 0 and 1, while the third entry stays at 100. An
// entry at 100 takes no share: 30 and 60 leave 100 - 90 = 10.
struct TotalsCase {
  const char* name;
  double first;
  double second;
  const char* total;
  ColourRef colour;
};

// WithParamInterface adds the parameter to the existing fixture, so these cases run on the same
// plan and links as the plain tests.
class PercentTotalsTest : public PercentPagesTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(PercentTotalsTest, TheTotalsRowSaysWhatIsLeftOnItsColour) {
  TurnOn(links);
  CRisk* risk = links.GetRisk();
  // Writing straight into the entries bypasses the grid, so UpdatePage is needed before the totals
  // row can show the new sum.
  risk->m_lstLinkExist[0].m_dProbability = GetParam().first;
  risk->m_lstLinkExist[1].m_dProbability = GetParam().second;
  links.UpdatePage();
  EXPECT_EQ(Total(links), GetParam().total);
  EXPECT_EQ(LinkCells().Cell(4, 1)->background, GetParam().colour);
}

// A sum of exactly 100 gives "0% (OK)" on green, anything left over among two shared entries gives
// "(X)" on red. The halves 30.5 and 69.5 are exact in binary, so their sum is exactly 100.
INSTANTIATE_TEST_SUITE_P(Sums, PercentTotalsTest,
                         ::testing::Values(TotalsCase{"AddUp", 30, 70, "0% (OK)", kTotalsGreen},
                                           TotalsCase{"TenLeft", 30, 60, "10% (X)", kTotalsRed},
                                           TotalsCase{"Fraction", 30.5, 69.5, "0% (OK)", kTotalsGreen}),
                         [](const ::testing::TestParamInfo<TotalsCase>& param) { return std::string(param.param.name); });

// What is typed into a cell that held 60, then the text the cell shows and the number the entry
// holds once the edit has ended.
struct PercentTypingCase {
  const char* name;
  const char* typed;
  const char* shown;
  double held;
};

class PercentTypingTest : public PercentPagesTest, public ::testing::WithParamInterface<PercentTypingCase> {};

TEST_P(PercentTypingTest, TheStrictReaderDecidesWhatTheCellAndEntryKeep) {
  TurnOn(links);
  // Starting from 60 instead of the default 100 tells a refused text, which leaves 60, from one
  // that resets the entry.
  links.GetRisk()->m_lstLinkExist[0].m_dProbability = 60;
  links.UpdatePage();
  links.Grid().FocusCell(1, 1);
  links.Grid().Cells().CommitText(1, 1, GetParam().typed);
  // The page posts part of its work through the deferred calls, so they are run before the cell
  // and the entry are compared.
  calls.RunAll();
  EXPECT_EQ(LinkCells().GetItemText(1, 1), GetParam().shown);
  EXPECT_EQ(links.GetRisk()->m_lstLinkExist[0].m_dProbability, GetParam().held);
}

// Fractions are cut, not rounded: 33.7 becomes 33. A trailing percent sign is accepted. Numbers
// outside the range, words and the delete text all leave the 60 in place, so an entry cannot be
// emptied.
INSTANTIATE_TEST_SUITE_P(
    Texts, PercentTypingTest,
    ::testing::Values(PercentTypingCase{"Fraction", "33.7", "33%", 33}, PercentTypingCase{"Above100", "150", "60%", 60},
                      PercentTypingCase{"Word", "abc", "60%", 60}, PercentTypingCase{"WithPercent", "25%", "25%", 25},
                      PercentTypingCase{"Negative", "-5", "60%", 60}, PercentTypingCase{"Delete", "__DELETE__", "60%", 60}),
    [](const ::testing::TestParamInfo<PercentTypingCase>& param) { return std::string(param.param.name); });

TEST_F(PercentPagesTest, TypingAppliesEachKeystrokeAndTheTotalsFollow) {
  TurnOn(links);
  links.Grid().FocusCell(1, 1);
  // CharTyped passes the first character that opens the editor, whereas EditorTextChanged passes
  // the editor's whole text, so "40" replaces the 4 and is not added to it.
  links.Grid().CharTyped("4");
  calls.RunAll();
  EXPECT_EQ(links.GetRisk()->m_lstLinkExist[0].m_dProbability, 4);
  EXPECT_EQ(Total(links), "96% (OK)") << "one entry below 100 alone adds up";
  links.Grid().EditorTextChanged("40");
  calls.RunAll();
  EXPECT_EQ(links.GetRisk()->m_lstLinkExist[0].m_dProbability, 40);
  // A single entry below 100 is accepted whatever is left over: 100 - 40 leaves 60 and the row
  // still says OK.
  EXPECT_EQ(Total(links), "60% (OK)");
  links.Grid().FocusCell(2, 1);
  links.Grid().EditorTextChanged("50");
  calls.RunAll();
  // With a second entry below 100 the sum must come out: 40 + 50 is 90, so the remaining 10 turns
  // the row red.
  EXPECT_EQ(Total(links), "10% (X)");
  EXPECT_EQ(LinkCells().Cell(4, 1)->background, kTotalsRed);
  links.Grid().EditorTextChanged("5x");
  calls.RunAll();
  EXPECT_EQ(links.GetRisk()->m_lstLinkExist[1].m_dProbability, 50) << "an invalid text is not applied";
}

TEST_F(PercentPagesTest, CharactersOnTheTitleOrTotalsRowDoNothing) {
  TurnOn(links);
  // The whole distribution is compared as text, so a change to any entry would show, not only one
  // to the first.
  const std::string before = FormatDistribution(*links.GetRisk());
  // Row 0 is the title and row 4 the totals row; neither has an entry behind it that a percentage
  // could go to.
  for (const int row : {0, 4}) {
    links.Grid().FocusCell(row, 1);
    links.Grid().CharTyped("5");
    links.Grid().EditorTextChanged("5");
    EXPECT_FALSE(LinkCells().CommitText(row, 1, "5"));
  }
  calls.RunAll();
  EXPECT_EQ(FormatDistribution(*links.GetRisk()), before);
  EXPECT_EQ(calls.Pending(), 0u);
}

TEST_F(PercentPagesTest, AnEndedEditIsOneUndoStepAndMarksThePlan) {
  TurnOn(links);
  links.Grid().FocusCell(1, 1);
  // The keystrokes change the entry to 3 and then 30 before the commit. They must not leave steps
  // of their own, so the count below is one and not three.
  links.Grid().CharTyped("3");
  links.Grid().EditorTextChanged("30");
  ASSERT_TRUE(LinkCells().CommitText(1, 1, "30"));
  calls.RunAll();
  ASSERT_EQ(Steps().size(), 1u);
  EXPECT_EQ(Steps()[0].rfind("Modify Risk ", 0), 0u) << Steps()[0];
  EXPECT_TRUE(plan->IsModified());
  plan->OnUndo();
  // The risk is fetched again through the task's LinksRisk, so the check does not rely on a
  // pointer obtained before the undo.
  const CRisk* undone = plan->GetRisk(plan->GetTask(Index("T"))->LinksRisk);
  ASSERT_NE(undone, nullptr);
  // Undo returns to the value before the first keystroke, 100, and not to the 3 that was applied
  // in between.
  EXPECT_EQ(undone->m_lstLinkExist[0].m_dProbability, 100);
}

TEST_F(PercentPagesTest, ARefusedEditPutsTheEntryBackWithoutAStep) {
  TurnOn(links);
  links.Grid().FocusCell(1, 1);
  links.Grid().EditorTextChanged("15");
  // The typed value is in the entry before the deferred calls run, so the refusal below really has
  // something to take back.
  EXPECT_EQ(links.GetRisk()->m_lstLinkExist[0].m_dProbability, 15);
  // The commit is refused because 150 is above 100. The entry then returns to 100, its value
  // before the edit, and not to the 15 applied while typing.
  EXPECT_FALSE(LinkCells().CommitText(1, 1, "150"));
  calls.RunAll();
  EXPECT_EQ(links.GetRisk()->m_lstLinkExist[0].m_dProbability, 100);
  EXPECT_EQ(LinkCells().GetItemText(1, 1), "100%");
  EXPECT_TRUE(Steps().empty());
  links.Grid().EditorTextChanged("20");
  links.Grid().EditCancelled();
  calls.RunAll();
  EXPECT_EQ(links.GetRisk()->m_lstLinkExist[0].m_dProbability, 100) << "Escape puts the shown value back";
  EXPECT_TRUE(Steps().empty());
}

TEST_F(PercentPagesTest, TurnedOffEveryCellIsReadOnlyAndTheNotesStayEditable) {
  TurnOn(links);
  // The second ToggleOn switches the risk off but keeps it, so GetRisk still returns it and its
  // notes can be changed.
  ASSERT_TRUE(links.ToggleOn());
  ASSERT_EQ(Steps().size(), 1u);
  EXPECT_EQ(Steps()[0].rfind("Modify Risk On ", 0), 0u);
  EXPECT_FALSE(links.Controls().onChecked);
  EXPECT_FALSE(links.IsGridEnabled());
  EXPECT_TRUE(links.Controls().notesEnabled);
  for (int row = 0; row < LinkCells().RowCount(); ++row)
    for (int column = 0; column < 2; ++column) EXPECT_FALSE(LinkCells().IsCellEditable(row, column));
  links.SetNotes("doubtful");
  EXPECT_EQ(links.GetRisk()->GetNotes(), "doubtful");
  // The count is still the one step from switching off: changing the notes has added none.
  EXPECT_EQ(Steps().size(), 1u);
}

TEST_F(PercentPagesTest, BranchListsFreeSuccessorsThenFixedOnesWithTheirTip) {
  TurnOn(branch);
  EXPECT_EQ(branch.GetPageId(), 12);
  GridCellModel& cells = branch.Grid().Cells();
  // Four rows: the title, the free S1, the fixed S2 and the totals row.
  ASSERT_EQ(cells.RowCount(), 4);
  EXPECT_EQ(cells.GetItemText(0, 0), "Succeeding Tasks");
  EXPECT_EQ(cells.GetItemText(1, 0), "  S1, Task S1");
  EXPECT_EQ(cells.GetItemText(2, 0), " * S2, Task S2");
  EXPECT_EQ(cells.GetItemText(2, 1), "100%");
  // S2 is also preceded by X, so it gets no entry. Its row carries kNoEntryRow, and the risk below
  // holds an entry for S1 alone.
  EXPECT_EQ(cells.GetItemData(2, 0), kNoEntryRow);
  EXPECT_FALSE(cells.IsCellEditable(2, 1));
  EXPECT_TRUE(cells.IsCellEditable(1, 1));
  EXPECT_EQ(branch.Grid().TipText(2, 0), "Note - This task is fixed at 100% because it has other predecessors");
  EXPECT_EQ(branch.Grid().TipText(1, 0), "");
  ASSERT_EQ(branch.GetRisk()->m_lstTaskExist.size(), 1u);
  EXPECT_EQ(branch.GetRisk()->m_lstTaskExist[0].m_nTask, Index("S1"));
  branch.Grid().FocusCell(2, 1);
  // The fixed row must also ignore typed characters, which reach the page by another way than a
  // commit.
  branch.Grid().CharTyped("5");
  calls.RunAll();
  EXPECT_EQ(cells.GetItemText(2, 1), "100%");
}

TEST_F(PercentPagesTest, BranchOfATaskWithoutSuccessorsHasNoEntries) {
  // S1 has T as its predecessor but no successor of its own, which leaves the list of branch tasks
  // empty.
  branch.SetTask(plan.get(), Index("S1"));
  ASSERT_TRUE(branch.ToggleOn());
  ASSERT_NE(branch.GetRisk(), nullptr);
  EXPECT_TRUE(branch.GetRisk()->m_lstTaskExist.empty());
  ASSERT_EQ(branch.Grid().Cells().RowCount(), 2) << "title and totals rows only";
  EXPECT_EQ(branch.Grid().Cells().GetItemText(1, 0), "Total % left to allocate:");
}

TEST_F(PercentPagesTest, BranchPercentageEditIsOneStep) {
  TurnOn(branch);
  branch.Grid().FocusCell(1, 1);
  branch.Grid().EditorTextChanged("7");
  // The commit brings 70 after the editor last reported 7, so the entry must take the committed
  // text and not the last keystroke.
  ASSERT_TRUE(branch.Grid().Cells().CommitText(1, 1, "70"));
  calls.RunAll();
  EXPECT_EQ(branch.GetRisk()->m_lstTaskExist[0].m_dProbability, 70);
  EXPECT_EQ(Steps().size(), 1u);
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(PercentPagesTest, DuringARiskAnalysisOnIsRefusedAndTheGridDisabled) {
  // The risk has to exist before the analysis flag is set, because ToggleOn is refused from then
  // on.
  TurnOn(links);
  plan->SetRiskRunning(true);
  links.UpdatePage();
  EXPECT_FALSE(links.IsGridEnabled());
  EXPECT_FALSE(links.ToggleOn());
  EXPECT_FALSE(branch.ToggleOn());
  // Each refusal is checked from its own side: the existing links risk stays on, and no branch
  // risk is created, so the task's index stays -1.
  EXPECT_EQ(links.GetRisk()->m_bRiskOn, 1);
  EXPECT_EQ(plan->GetTask(Index("T"))->BranchRisk, -1);
  EXPECT_TRUE(Steps().empty());
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, "Sorry, this function is not available during a risk analysis");
  // The flag is taken back so that the plan is not destroyed in the running state.
  plan->SetRiskRunning(false);
}

}  // namespace
}  // namespace quel
