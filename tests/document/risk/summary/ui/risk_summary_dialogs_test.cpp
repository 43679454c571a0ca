// The risk summary's Qt dialogs offscreen with the real plan, risk list and
// correlation engine: the list and its sorting by a header click, the page
// shown per kind and tab, coefficients typed into the grid, Select
// Distributions with Add and Remove, Delete and OK, the inconsistent
// correlations dialog's buttons and the probabilistic calendar's fields.
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "document/risk/summary/ui/risk_all_distribs_dialog.h"
#include "model/records/link_record.h"
#include "document/risk/summary/ui/risk_calendar_dialog.h"
#include "document/risk/summary/ui/risk_correl_dialog.h"
#include "document/risk/summary/ui/risk_correlation_inconsistencies_dialog.h"
#include "document/risk/summary/ui/risk_kind_icons.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/ui/widgets/tab_window.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/risk_calendar_editor.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Column of the list that shows "Y" for a risk that is on and nothing for one that is off.
constexpr int kListOnColumn = 3;

// A step of the undo list that changes nothing.
class SummaryTestUndo final : public CUndo {
 public:
  // Exists to make the undo count greater than 0, so that a test can see the list being emptied.
  SummaryTestUndo() : CUndo("Edit Task", 0) {}
  int GetSize() const override { return 10; }
  bool Undo() override { return true; }
  bool Redo() override { return true; }
};

// Tasks A, B, C with duration risks (A and B correlated at 50%) and E with
// an existence risk.
class RiskSummaryDialogTest : public ::testing::Test {
 protected:
  // TestApp comes first because Qt needs its application object before a widget can be made. Risks
  // 0 to 2 belong to tasks A to C, and the existence risk is number 3.
  RiskSummaryDialogTest() {
    TestApp();
    plan_ = context_.MakeNewPlan();
    for (const char* id : {"A", "B", "C", "E"}) AppendTestTask(*plan_, id, 10, kTaskNormal, std::string("Job ") + id);
    for (int t = 0; t < 3; ++t) AddDurationRisk(*plan_, t, kRiskTypeTriangle, 8, 10, 14);
    plan_->AddExistenceRisk(3);
    SetCorrelation(*plan_->GetRisk(0), *plan_->GetRisk(1), 0.5);
    plan_->ClearUndoList();
  }
  // Shows the dialog without blocking and lets pending events run, so that the layout is done and
  // the visibility checks and click positions are real. The caller's dialog is a local of the test
  // and so is gone before the fixture's plan, which it works on.
  std::unique_ptr<CRiskAllDistribsDlg> Open(bool onCorrelation) {
    auto dialog = std::make_unique<CRiskAllDistribsDlg>(*plan_, onCorrelation, &context_.GetProfile(), nullptr);
    dialog->show();
    QCoreApplication::processEvents();
    return dialog;
  }
  // Finds a row by the start of its task text, or gives -1. Clicking a header or deleting moves
  // rows, so look the row up again afterwards.
  static int RowOf(const QTreeWidget& list, const std::string& id) {
    for (int row = 0; row < list.topLevelItemCount(); ++row)
      if (list.topLevelItem(row)->text(1).startsWith(QString::fromStdString(id + " - "))) return row;
    return -1;
  }
  // The row must exist, so -1 from RowOf must not be passed on. visualItemRect gives viewport
  // coordinates, which is why the click goes to the viewport and not to the list itself.
  static void ClickRow(QTreeWidget& list, int row) {
    const QRect place = list.visualItemRect(list.topLevelItem(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
    QCoreApplication::processEvents();
  }
  // Clicks 6 pixels from the left edge at half height. A check box answers on its box and label,
  // and the centre of a wide one may lie beyond both; a push button answers there as well.
  static void ClickButton(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QCoreApplication::processEvents();
  }
  // Reads the plan's own risks, not the dialog's copies, so it shows what OK has written. It gives
  // 0 where no pair exists.
  double Coefficient(int from, int to) {
    double r = 0.0;
    GetCorrelation(*plan_->GetRisk(from), *plan_->GetRisk(to), r);
    return r;
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

// Each risk kind shows a picture of its own from the program's Pictures
// folder, an unknown kind a plain one.
TEST(RiskKindPictureTest, EveryKindShowsAPictureOfItsOwn) {
  TestApp();
  std::vector<QImage> shown;
  // The seven kinds and -1, which stands for an unknown kind.
  for (const int kind : {kRiskKindDuration, kRiskKindAssignment, kRiskKindSubResource, kRiskKindLinks, kRiskKindBranch,
                         kRiskKindCalendar, kRiskKindExistence, -1}) {
    const QIcon icon = RiskKindIcon(kind);
    ASSERT_FALSE(icon.isNull()) << kind;
    const QImage picture = icon.pixmap(16, 16).toImage();
    // A picture of another size would count as different without a look at its pixels, so the
    // width is fixed first.
    ASSERT_EQ(picture.width(), 16) << kind;
    // Each picture is compared with the ones before it, 0 + 1 + ... + 7 = 28 comparisons for eight
    // pictures.
    for (const QImage& other : shown) EXPECT_NE(picture, other) << kind;
    shown.push_back(picture);
  }
}

TEST_F(RiskSummaryDialogTest, TheListShowsEveryRiskAndTheKindPicksThePage) {
  auto dialog = Open(false);
  QTreeWidget& list = *dialog->List();
  ASSERT_EQ(list.topLevelItemCount(), 4);
  EXPECT_EQ(dialog->Tabs()->currentIndex(), 0);
  ClickRow(list, RowOf(list, "A"));
  EXPECT_EQ(dialog->ShownPage(), kDistributionGroup);
  EXPECT_TRUE(dialog->DistributionGrid()->isVisible());
  ClickRow(list, RowOf(list, "E"));
  EXPECT_EQ(dialog->ShownPage(), kExistenceGroup);
  EXPECT_TRUE(dialog->Probability()->isVisible());
  // The pages replace each other: choosing the existence risk has to hide the grid that the
  // duration risk showed.
  EXPECT_FALSE(dialog->DistributionGrid()->isVisible());
  // Tab 0 is the details, 1 the notes and 2 the correlation. The notes page shows here although an
  // existence risk is still selected.
  dialog->Tabs()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog->ShownPage(), kNotesGroup);
  EXPECT_TRUE(dialog->Notes()->isVisible());
}

TEST_F(RiskSummaryDialogTest, ClickingOnSortsOffRisksFirstAndTurningOffDisablesSelect) {
  auto dialog = Open(false);
  QTreeWidget& list = *dialog->List();
  ClickRow(list, RowOf(list, "C"));
  // C starts switched on, so one click turns its copy off and clears the mark in its row.
  ClickButton(dialog->On());
  EXPECT_EQ(list.topLevelItem(RowOf(list, "C"))->text(kListOnColumn), QString());
  EXPECT_FALSE(dialog->SelectDistributions()->isEnabled());
  const QHeaderView& header = *list.header();
  // Clicks the same header twice, since a usual Qt header would reverse the order at the second
  // click. Here the risk that is off has to stay at row 0 both times.
  for (int click = 0; click < 2; ++click) {
    // sectionViewportPosition counts from the header's viewport, so the click is sent to that
    // viewport, 5 pixels into the On column.
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(kListOnColumn) + 5, header.height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(RowOf(list, "C"), 0);
  }
  dialog->reject();
  EXPECT_EQ(plan_->GetRisk(2)->m_bRiskOn, 1) << "Cancel leaves the plan as it was";
}

TEST_F(RiskSummaryDialogTest, CorrelationOpensOnItsTabAndTypedCoefficientsReachBothCopies) {
  auto dialog = Open(true);
  EXPECT_EQ(dialog->Tabs()->currentIndex(), 2);
  QTreeWidget& list = *dialog->List();
  ClickRow(list, RowOf(list, "A"));
  EXPECT_EQ(dialog->ShownPage(), kCorrelationGroup);
  GridWidget& grid = *dialog->CorrelationsGrid();
  // The grid's header is row 0 of the item model, so A's one partner, B, is at row 1 with its
  // coefficient in column 1.
  ASSERT_EQ(grid.ItemModel().rowCount(), 2);
  EXPECT_EQ(grid.ItemModel().index(1, 1).data().toString(), QStringLiteral("50%"));
  // The key typed next opens an editor on the current cell, so focus and current cell have to be
  // set before it.
  grid.setFocus();
  grid.setCurrentIndex(grid.ItemModel().index(1, 1));
  QCoreApplication::processEvents();
  // The first key goes to the grid and starts the editing. From then on the focus is on the
  // editor, and the remaining keys must be sent there; together they spell -30.
  QTest::keyClicks(&grid, QStringLiteral("-"));
  QCoreApplication::processEvents();
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, &grid);
  QTest::keyClicks(editor, QStringLiteral("30"));
  QCoreApplication::processEvents();
  RiskSummaryModel& model = dialog->Model();
  double r = 0.0;
  // Asked from B to A although the grid shows A's partners, which proves that the mirrored entry
  // was written. The editor is still open at this point, so the value was stored while typing.
  ASSERT_TRUE(GetCorrelation(*model.GetCopy(1), *model.GetCopy(0), r));
  EXPECT_DOUBLE_EQ(r, -0.3);
  // The row of the partner in the list changes too, not just the row being edited.
  EXPECT_EQ(list.topLevelItem(RowOf(list, "B"))->text(4), QStringLiteral("(-30%) duration: A - Job A"));
  // Return ends the edit, and the cell then shows the stored -0.3 as a percentage.
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.ItemModel().index(1, 1).data().toString(), QStringLiteral("-30%"));
  EXPECT_DOUBLE_EQ(Coefficient(0, 1), 0.5) << "nothing before OK";
  dialog->accept();
  EXPECT_DOUBLE_EQ(Coefficient(0, 1), -0.3);
  EXPECT_DOUBLE_EQ(Coefficient(1, 0), -0.3);
}

TEST_F(RiskSummaryDialogTest, SelectDistributionsAddsAtOneAndRemoveCancelKeepsThePair) {
  // This dialog is given the plan's own risks and not copies, so its OK changes the plan directly.
  CRisk& c = *plan_->GetRisk(2);
  std::vector<CRisk*> all;
  for (int i = 0; i < plan_->GetRiskList().GetCount(); ++i) all.push_back(plan_->GetRisk(i));
  {
    CRiskCorrelDlg dialog(*plan_, c, all, nullptr);
    EXPECT_FALSE(dialog.CurrentList()->isEnabled());
    EXPECT_EQ(dialog.CurrentList()->count(), 1);
    // C has no partner yet, so both A and B are offered.
    ASSERT_EQ(dialog.AvailableList()->count(), 2) << "the existence risk is never offered";
    // The first line offered is A, as the check on risk 0 below confirms.
    dialog.AvailableList()->item(0)->setSelected(true);
    ClickButton(dialog.AddButton());
    EXPECT_EQ(dialog.SelectedList()->count(), 1);
    dialog.accept();
  }
  double r = 0.0;
  ASSERT_TRUE(GetCorrelation(c, *plan_->GetRisk(0), r));
  EXPECT_DOUBLE_EQ(r, 1.0);
  {
    CRiskCorrelDlg dialog(*plan_, c, all, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    QListWidget& selected = *dialog.SelectedList();
    ASSERT_EQ(selected.count(), 1);
    const QPoint line = selected.visualItemRect(selected.item(0)).center();
    // A plain click on the line comes before the double click, as it would from a user. The double
    // click takes the line out of Selected without the Remove button.
    QTest::mousePress(selected.viewport(), Qt::LeftButton, {}, line);
    QTest::mouseRelease(selected.viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(selected.viewport(), Qt::LeftButton, {}, selected.visualItemRect(selected.item(0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(selected.count(), 0);
    // Cancel after the line is gone from Selected: the pair of C and A made in the first block
    // must still be there.
    dialog.reject();
  }
  EXPECT_TRUE(GetCorrelation(c, *plan_->GetRisk(0), r));
}

TEST_F(RiskSummaryDialogTest, DeleteAndOkRemoveTheRiskAndLeaveNothingToUndo) {
  auto dialog = Open(false);
  QTreeWidget& list = *dialog->List();
  ClickRow(list, RowOf(list, "B"));
  // Deletes B, which is A's partner, so A's correlation text has to empty at once, while the
  // dialog is still open.
  ClickButton(dialog->DeleteButton());
  EXPECT_EQ(list.topLevelItemCount(), 3);
  EXPECT_EQ(RowOf(list, "B"), -1);
  EXPECT_EQ(list.topLevelItem(RowOf(list, "A"))->text(4), QString());
  dialog->accept();
  EXPECT_EQ(plan_->GetRiskList().GetCount(), 3);
  // Task B itself remains and loses its reference to a risk, which becomes -1.
  EXPECT_EQ(plan_->GetTask(1)->DurationRisk, -1);
  EXPECT_TRUE(plan_->GetRisk(0)->m_mapCorrelations.empty());
}

TEST_F(RiskSummaryDialogTest, CorrelatingAnExistenceRiskIsRefusedWithItsMessage) {
  auto dialog = Open(true);
  QTreeWidget& list = *dialog->List();
  ClickRow(list, RowOf(list, "E"));
  ClickButton(dialog->SelectDistributions());
  // The list is checked first because back() on an empty one would be undefined.
  ASSERT_FALSE(context_.Prompt().Shown().empty());
  EXPECT_EQ(context_.Prompt().Shown().back().text, "It is not possible to correlate this type of risk.");
}

TEST_F(RiskSummaryDialogTest, TheCommandMarksThePlanAndEmptiesTheUndoListOnlyAfterOk) {
  // Puts one step on the undo list. The modified flag is cleared after it, so that whatever the
  // set-up did to the flag does not count.
  plan_->AddUndo(std::make_unique<SummaryTestUndo>());
  plan_->SetModifiedFlag(false);
  ASSERT_GT(plan_->GetUndoHistory().GetUndoCount(), 0);
  // RunRiskSummaryCommand does not return until its dialog closes, so the answer has to be queued
  // beforehand. A timer of 0 milliseconds fires inside the dialog's own event loop, when the
  // dialog is the active modal widget.
  const auto answer = [](bool ok) {
    // The flag is captured by value because the timer fires after this call has returned.
    QTimer::singleShot(0, [ok] {
      auto* dialog = dynamic_cast<CRiskAllDistribsDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      if (ok) dialog->accept();
      else dialog->reject();
    });
  };
  answer(false);
  // Cancel has to leave no trace: false is returned, the plan is not marked as modified and the
  // undo step is kept.
  EXPECT_FALSE(RunRiskSummaryCommand(*plan_, true, nullptr, {}, nullptr));
  EXPECT_FALSE(plan_->IsModified());
  EXPECT_GT(plan_->GetUndoHistory().GetUndoCount(), 0);
  answer(true);
  // After OK the plan is marked, and the undo list is emptied even though the test changed no
  // risk.
  EXPECT_TRUE(RunRiskSummaryCommand(*plan_, false, nullptr, {}, nullptr));
  EXPECT_TRUE(plan_->IsModified());
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 0);
}

TEST_F(RiskSummaryDialogTest, ACalendarRiskOpensTheProbabilisticCalendarOnItsCopy) {
  CRisk& calendar = *plan_->GetCalendarRisk(0, true);
  // Emptied before the summary opens, because the summary takes its copies of the risks from the
  // plan at that point.
  calendar.m_lstCalendar.clear();
  auto dialog = Open(false);
  QTreeWidget& list = *dialog->List();
  int row = -1;
  // RowOf looks for a task in column 1, so this row is found by its kind in column 0 instead.
  for (int r = 0; r < list.topLevelItemCount(); ++r)
    if (list.topLevelItem(r)->text(0) == QStringLiteral("calendar")) row = r;
  ASSERT_GE(row, 0);
  ClickRow(list, row);
  EXPECT_EQ(dialog->ShownPage(), kCalendarGroup);
  // Queued before the button is clicked, because ClickButton does not return until the calendar
  // dialog has closed.
  QTimer::singleShot(0, [] {
    auto* opened = dynamic_cast<CRiskCalendarDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(opened, nullptr);
    // The entry passes through two copies: OK here takes it from the calendar's copy to the
    // summary's, and the summary's OK takes it on to the plan.
    opened->Model().Copy().m_lstCalendar.emplace_back("01/Jan/24", "31/Mar/24", 0.3, 1, 7);
    opened->accept();
  });
  ClickButton(dialog->CalendarButton());
  EXPECT_TRUE(calendar.m_lstCalendar.empty()) << "the plan waits for the summary's OK";
  dialog->accept();
  // Fetches the risk again and does not rely on the reference taken before OK.
  EXPECT_EQ(plan_->GetCalendarRisk(0, false)->m_lstCalendar.size(), 1u);
}

TEST(RiskSummaryBranchTest, TypedPercentagesUpdateTheTotalsWhileTheEditorStaysOpen) {
  TestApp();
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  for (const char* id : {"P", "S1", "S2"}) AppendTestTask(*plan, id, 5, kTaskNormal, std::string("Job ") + id);
  // The branch risk is placed on P and needs somewhere to branch to, so P is linked to two
  // successors first.
  ASSERT_TRUE(plan->AddLink(0, 1, 0, kLinkFinishToStart, false));
  ASSERT_TRUE(plan->AddLink(0, 2, 0, kLinkFinishToStart, false));
  ASSERT_NE(plan->AddBranchRisk(0), nullptr);
  CRiskAllDistribsDlg dialog(*plan, false, nullptr, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  // No row was clicked: opening the dialog selects the plan's one risk and shows the page for its
  // kind.
  EXPECT_EQ(dialog.ShownPage(), kProbabilityGroup);
  GridWidget& grid = *dialog.BranchGrid();
  grid.setFocus();
  grid.setCurrentIndex(grid.ItemModel().index(1, 1));
  QCoreApplication::processEvents();
  // As with coefficients, the first key opens the editor and the second goes to it, which makes
  // 40.
  QTest::keyClicks(&grid, QStringLiteral("4"));
  QCoreApplication::processEvents();
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, &grid);
  QTest::keyClicks(editor, QStringLiteral("0"));
  QCoreApplication::processEvents();
  // Updating the totals must not rebuild the grid in a way that closes the editor, or the user
  // would lose the cell after each digit.
  EXPECT_EQ(QApplication::focusWidget(), editor) << "the editor stays open while the totals follow";
  // Branch probabilities are held as percentages, 40.0 for 40%, whereas calendar entries hold
  // fractions such as 0.3.
  EXPECT_DOUBLE_EQ(dialog.Model().GetCopy(0)->m_lstTaskExist.at(0).m_dProbability, 40.0);
  const int last = grid.ItemModel().rowCount() - 1;
  // The last row is worked out again while the editor is open; 60 is what the typed 40 leaves of
  // 100.
  EXPECT_EQ(grid.ItemModel().index(last, 1).data().toString(), QStringLiteral("60% (OK)"));
  // The first successor of the new branch risk has 100 in the plan, and that must still be there
  // before OK.
  EXPECT_DOUBLE_EQ(plan->GetRisk(0)->m_lstTaskExist.at(0).m_dProbability, 100.0) << "the plan waits for OK";
}

TEST(RiskSummaryWithoutRisksTest, OpensEmptyWithNoGroupAndOnDisabled) {
  TestApp();
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  // Both the profile and the parent are null here, and the dialog has to open all the same.
  CRiskAllDistribsDlg dialog(*plan, false, nullptr, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);
  EXPECT_EQ(dialog.ShownPage(), kNoRiskGroup);
  EXPECT_FALSE(dialog.On()->isEnabled());
  EXPECT_TRUE(dialog.ExistenceLabel()->isHidden());
  // The field may be hidden itself or sit on a page that is. isVisibleTo is false when a parent
  // between it and the dialog is hidden, so either way passes.
  EXPECT_TRUE(dialog.Probability()->isHidden() || !dialog.Probability()->isVisibleTo(&dialog));
}

TEST(InconsistentCorrelationsDialogTest, ShowsTheTextsAndEachButtonGivesItsChoice) {
  TestApp();
  ChoicePromptRequest request;
  // The request separates its lines with \r\n, while the text read back from Qt has plain \n,
  // hence the different strings in the comparison below.
  request.text = "A - Job A\r\nB - Job B\r\n";
  request.groups.push_back({"The coefficients can be adjusted  by an average of 0,03 (worst case of 0,13).", {}, 0, true});
  // Runs the dialog three times: 0 is this time, 1 is permanently and 2 is Cancel.
  for (int button = 0; button < 3; ++button) {
    QTimer::singleShot(0, [button] {
      auto* dialog = dynamic_cast<CRiskCorrelationInconsistenciesDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->List()->toPlainText(), QStringLiteral("A - Job A\nB - Job B\n"));
      // The sentence is shown as it was passed in, decimal commas included.
      EXPECT_TRUE(dialog->ChangeText()->text().contains(QStringLiteral("0,03 (worst case of 0,13)")));
      if (button == 0) dialog->ThisTimeButton()->click();
      else if (button == 1) dialog->PermanentlyButton()->click();
      else dialog->reject();
    });
    // Blocks until the timer above has pressed a button. The first two buttons both give OK and
    // differ in the selection: 0 for this time, 1 for permanently.
    const ChoicePromptAnswer answer = AskInconsistentCorrelations(request, nullptr);
    EXPECT_EQ(answer.result, button == 2 ? kChoicePromptCancel : kChoicePromptOk);
    // The selection is looked at for OK alone, as a cancelled dialog has no choice to report.
    if (button < 2) {
      EXPECT_EQ(answer.selections.at(0), button);
    }
  }
}

TEST(ProbabilisticCalendarDialogTest, TypedFieldsEditTheCopyAndOkWritesItBack) {
  TestApp();
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  CRisk& risk = *plan->GetCalendarRisk(0, true);
  risk.m_lstCalendar.clear();
  risk.m_lstCalendar.emplace_back("01/Jan/24", "31/Mar/24", 0.3, 1, 7);
  CRiskCalendarDlg dialog(risk, *plan, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.Entries()->topLevelItemCount(), 1);
  // Two choices, matching the values 0 and 1 that an entry's apply-to takes.
  EXPECT_EQ(dialog.ApplyTo()->count(), 2);
  EXPECT_EQ(dialog.BlockSize()->text(), QStringLiteral("7"));
  // Without selecting the old text first, the typed digits would be added to it and not replace
  // it.
  dialog.Probability()->selectAll();
  QTest::keyClicks(dialog.Probability(), QStringLiteral("45"));
  QCoreApplication::processEvents();
  // The field is read as a percentage, so 45 becomes 0.45. It reaches the copy while typing, and
  // the plan's entry stays at 0.3 until OK.
  EXPECT_DOUBLE_EQ(dialog.Model().Copy().m_lstCalendar[0].m_dProbability, 0.45);
  EXPECT_DOUBLE_EQ(risk.m_lstCalendar[0].m_dProbability, 0.3);
  dialog.accept();
  EXPECT_DOUBLE_EQ(risk.m_lstCalendar[0].m_dProbability, 0.45);
}

}  // namespace
}  // namespace quel
