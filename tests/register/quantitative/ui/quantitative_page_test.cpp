// The Quantitative page of the register window offscreen, driven through
// its real widgets: the task selector's ticks, the tabs, a task chosen in
// the Task View and typing into the grids.
#include "register/quantitative/ui/quantitative_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>

#include "document/task_select/task_selector.h"
#include "document/task_select/ui/task_collection_dlg.h"
#include "document/task_select/ui/task_tree_ctrl.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/impact_grids.h"
#include "register/quantitative/risk_grids.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/ui/risk_register_window.h"
#include "register/window/risk_register_dlg.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/register/register_test_plan.h"

namespace quel {
namespace {

// Each test builds a plan with three tasks, then calls Open() to put a register with one open risk
// on screen and bring up the page. Helpers send key and mouse events to the widgets and run the
// event loop. The tests then compare three views of the same change: the stored risks, the
// engine's state and the text the grids show.
class QuantitativePageTest : public ::testing::Test {
 protected:
  QuantitativePageTest() {
    TestApp();
    plan_.Context().SetPrompt(prompt_);
    // Stored as 0 so that the load options dialog is not asked for while a test has nobody to
    // answer it.
    plan_.Context().GetProfile()->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
    for (const char* id : {"A1", "B2", "C3"}) {
      CTask task;
      task.ID = id;
      task.Description = std::string("Task ") + id;
      task.CalculatedDuration = 10 * plan_.Doc().SubUnitsPerDay();
      plan_.Doc().AppendTask(task, false);
    }
  }
  // Has to return void because the ASSERT macros leave a function with a bare return. The register
  // must exist before its window, which takes a reference to it, and page_ is null until this has
  // run.
  void Open() {
    dlg_ = std::make_unique<CRiskRegisterDlg>(&plan_.Doc(), false);
    window_ = std::make_unique<CRiskRegisterWindow>(*dlg_, plan_.Context().GetProfile());
    window_->resize(1200, 800);
    window_->show();
    ASSERT_TRUE(window_->Start());
    CQualitativeRisk& risk = dlg_->AddRisk("R1");
    risk.Title = "Flood";
    risk.Status = kRiskOpen;
    dlg_->ShowTab(kRegisterQuantitativePage);
    // The tab widget hands back a plain QWidget, so the cast also proves that the page at this
    // index is the quantitative one; another type would give null.
    page_ = dynamic_cast<QuantitativePage*>(window_->Tabs()->widget(kRegisterQuantitativePage));
    ASSERT_NE(page_, nullptr);
    RunPosted();
  }
  static void RunPosted() {
    // A handler may post further events while it runs, so several rounds let such follow-up work
    // finish before a test looks at the result.
    for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
  }
  CRiskRegisterQnt& Engine() { return *dlg_->m_pQuant; }
  CQualitativeRisk& Risk() { return *dlg_->m_listRisks[0]; }
  static int TaskIndexOf(CBrenmoDoc& document, const std::string& id) {
    for (int i = 0; i < document.GetTaskCount(); ++i)
      if (document.GetTask(i)->ID == id) return i;
    // No task with this ID. MakeTreeCurrent relies on its validity check to stop a test there.
    return -1;
  }
  // Puts the tree's current item on the task, as the arrow keys would.
  void MakeTreeCurrent(CTaskCollectionDlg& selector, const std::string& id) {
    CTaskTreeCtrl& tree = selector.Tree();
    // Goes from the task's ID to its index in the document, from there to the tree's item and then
    // to the model index the view understands.
    const QModelIndex index = tree.ItemModel().IndexOfItem(tree.Engine().ItemOfTask(TaskIndexOf(plan_.Doc(), id)));
    ASSERT_TRUE(index.isValid()) << id;
    tree.setFocus();
    tree.setCurrentIndex(index);
  }
  void ToggleTick(CTaskCollectionDlg& selector, const std::string& id) {
    // Space acts on the tree's current item, so the task must be made current first. The key flips
    // the tick: a second call for the same task takes it off again.
    MakeTreeCurrent(selector, id);
    QTest::keyClick(&selector.Tree(), Qt::Key_Space);
    RunPosted();
  }
  void ClickCell(GridWidget& grid, int row, int column) {
    const QRect rect = grid.visualRect(grid.model()->index(row, column));
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // grid widget around it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    RunPosted();
  }
  void TypeIntoCell(GridWidget& grid, int row, int column, const QString& text) {
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(row, column));
    QTest::keyClick(&grid, Qt::Key_F2);
    // F2 opens the cell's editor, which takes the focus. If the grid still has it, no editor came
    // up and the keys below would go to the wrong widget.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, &grid) << "no editor opened";
    // Selects the old text first so that the typed text replaces it; Return then commits the edit.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    RunPosted();
  }
  void ClickTab(QTabBar& tabs, int index) {
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(index).center());
    RunPosted();
  }

  // Members are destroyed from the last to the first: the window goes before the register it
  // refers to, and the register before the plan whose document it points at.
  RegisterTestPlan plan_;
  std::shared_ptr<ScriptedChoicePrompt> prompt_ = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CRiskRegisterDlg> dlg_;
  std::unique_ptr<CRiskRegisterWindow> window_;
  // Not owned here; it belongs to the window's tabs.
  QuantitativePage* page_ = nullptr;
};

TEST_F(QuantitativePageTest, TickingATaskListsItsImpactAndUntickingRemovesIt) {
  Open();
  ASSERT_EQ(page_->PlanTabs().count(), 2);
  EXPECT_EQ(page_->PlanTabs().tabText(0), "Pre-mitigated");
  EXPECT_EQ(page_->PlanTabs().tabText(1), "Post-mitigated");
  EXPECT_EQ(page_->ViewTabs().tabText(0), "Risk View");
  EXPECT_EQ(page_->ViewTabs().tabText(1), "Task View");
  // Row 0 of a grid is its title and row 1 its headings, so row 2 holds the first risk. Clicking
  // it makes R1 the active risk, which the ticks below are applied to.
  ClickCell(page_->RisksGrid(), 2, 2);
  EXPECT_EQ(Engine().GetActiveRisk(), &Risk());
  EXPECT_TRUE(page_->ImpactSelector().isEnabled());

  ToggleTick(page_->ImpactSelector(), "B2");
  ASSERT_EQ(Risk().PreMitigation.TaskImpacts.size(), 1u);
  // Title, headings and one impact make three rows; unticking below brings the count back to two.
  EXPECT_EQ(page_->RiskImpactsGrid().model()->rowCount(), 3);
  EXPECT_EQ(page_->RiskImpactsGrid().model()->index(2, 0).data().toString(), "B2");
  EXPECT_EQ(page_->RiskImpactsGrid().model()->index(0, 0).data().toString(), "Impacts for Risk R1");
  EXPECT_EQ(page_->RisksGrid().model()->index(2, 5).data().toString(), "B2");
  // Linked: the post-mitigated plan has it too.
  EXPECT_EQ(Risk().PostMitigation.TaskImpacts.size(), 1u);

  ToggleTick(page_->ImpactSelector(), "B2");
  EXPECT_TRUE(Risk().PreMitigation.TaskImpacts.empty());
  EXPECT_TRUE(Risk().PostMitigation.TaskImpacts.empty());
  EXPECT_EQ(page_->RiskImpactsGrid().model()->rowCount(), 2);
}

// Changing the plan keeps R1 active and its ticks in place, while the risks grid grows from six
// columns to eight and shrinks again on the way back.
TEST_F(QuantitativePageTest, ThePlanTabShowsTheOtherAssessmentAndTheStatusLineNamesIt) {
  Open();
  ClickCell(page_->RisksGrid(), 2, 2);
  ToggleTick(page_->ImpactSelector(), "A1");
  ClickTab(page_->PlanTabs(), 1);
  EXPECT_EQ(Engine().m_nActivePlan, kPostMitigatedPlan);
  EXPECT_EQ(page_->RisksGrid().model()->columnCount(), 8);
  EXPECT_EQ(Engine().GetActiveRisk(), &Risk());
  EXPECT_EQ(window_->StatusLine()->text(), "Post-mitigated selected risk: R1 - Flood");
  EXPECT_EQ(page_->ImpactSelector().GetSelectedTasks(), std::vector<std::string>{"A1"});
  ClickTab(page_->PlanTabs(), 0);
  EXPECT_EQ(page_->RisksGrid().model()->columnCount(), 6);
}

// At their built-in widths the four grids' columns show their headings
// whole, the post-mitigated plan's extra columns too.
TEST_F(QuantitativePageTest, BuiltInColumnWidthsShowTheWholeHeadings) {
  Open();
  ClickCell(page_->RisksGrid(), 2, 2);
  ClickTab(page_->PlanTabs(), 1);
  // A heading 60 pixels wide therefore needs a column of at least 68.
  constexpr int kQuantHeadingRoom = 8;  // the cell's margins beside its text
  for (GridWidget* grid :
       {&page_->RisksGrid(), &page_->RiskImpactsGrid(), &page_->TaskRisksGrid(), &page_->TaskImpactsGrid()}) {
    int checked = 0;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
      // Row 1 holds the headings. They may have their own font, which is measured in place of the
      // grid's when the model supplies one.
      const QModelIndex heading = grid->model()->index(1, column);
      const QString text = heading.data().toString();
      if (text.isEmpty()) continue;
      const QVariant font = heading.data(Qt::FontRole);
      const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
      EXPECT_GE(grid->columnWidth(column), metrics.horizontalAdvance(text) + kQuantHeadingRoom)
          << grid->objectName().toStdString() << ": " << text.toStdString();
      ++checked;
    }
    // Columns without a heading are skipped, so this keeps the loop from passing on an empty row:
    // at least four headings must have been measured.
    EXPECT_GT(checked, 3) << grid->objectName().toStdString();
  }
}

TEST_F(QuantitativePageTest, TheTaskViewListsTheRisksOfTheChosenTask) {
  Open();
  ClickCell(page_->RisksGrid(), 2, 2);
  ToggleTick(page_->ImpactSelector(), "C3");
  // The impact has to be ticked before this, as the Task View shows the other tree and hides the
  // one used for ticking.
  ClickTab(page_->ViewTabs(), 1);
  EXPECT_EQ(Engine().m_nViewMode, kQuantTaskView);
  EXPECT_TRUE(page_->TaskSelector().isVisible());
  EXPECT_FALSE(page_->ImpactSelector().isVisible());
  MakeTreeCurrent(page_->TaskSelector(), "C3");
  // MakeTreeCurrent does not run the event loop itself, unlike ToggleTick.
  RunPosted();
  EXPECT_EQ(Engine().GetSelectedTask(), "C3");
  EXPECT_EQ(page_->TaskImpactsGrid().model()->index(0, 0).data().toString(), "Impacts for Task C3");
  EXPECT_EQ(page_->TaskImpactsGrid().model()->rowCount(), 3);
  EXPECT_TRUE(Engine().TaskRisksGrid().IsRiskTicked(&Risk()));
  EXPECT_EQ(window_->StatusLine()->text(), "Pre-mitigated selected task: C3 - Task C3");

  // Unticking the risk in the Task View removes its impact on the task.
  const QRect box = page_->TaskRisksGrid().visualRect(page_->TaskRisksGrid().model()->index(2, 0));
  // Aims at the middle of the cell's width but a fixed 8 pixels below its top edge, so the point
  // does not move with the row's height.
  QTest::mouseClick(page_->TaskRisksGrid().viewport(), Qt::LeftButton, Qt::NoModifier, box.topLeft() + QPoint(box.width() / 2, 8));
  RunPosted();
  EXPECT_TRUE(Risk().PreMitigation.TaskImpacts.empty());
  EXPECT_EQ(page_->TaskImpactsGrid().model()->rowCount(), 2);
}

TEST_F(QuantitativePageTest, TypingIntoTheGridsEditsTheRisksAndImpacts) {
  Open();
  // Read before typing, since the new risk takes over this row and a fresh blank one follows it.
  // With the blank row at 3, the grid ends up with rows 0 to 4, which is blank + 2.
  const int blank = Engine().RisksGrid().BlankRow();
  TypeIntoCell(page_->RisksGrid(), blank, 2, "Late delivery");
  ASSERT_EQ(dlg_->m_listRisks.size(), 2u);
  EXPECT_EQ(dlg_->m_listRisks[1]->Title, "Late delivery");
  EXPECT_EQ(page_->RisksGrid().model()->rowCount(), blank + 2);

  // Back to R1, so that the tick goes to it and not to the risk just typed in.
  ClickCell(page_->RisksGrid(), 2, 2);
  ToggleTick(page_->ImpactSelector(), "A1");
  // The ID is matched without regard to case and stored as the task spells it. The impact moves
  // from A1 to B2, and the selector's tick follows.
  TypeIntoCell(page_->RiskImpactsGrid(), 2, 0, "b2");
  EXPECT_EQ(Risk().PreMitigation.TaskImpacts[0].TaskID, "B2");
  EXPECT_EQ(page_->RiskImpactsGrid().model()->index(2, 1).data().toString(), "Task B2");
  EXPECT_EQ(page_->ImpactSelector().GetSelectedTasks(), std::vector<std::string>{"B2"});
}

TEST_F(QuantitativePageTest, ATaskUnderTheMouseGivesItsTip) {
  Open();
  CTaskTreeCtrl& tree = page_->ImpactSelector().Tree();
  const QModelIndex index = tree.ItemModel().IndexOfItem(tree.Engine().ItemOfTask(TaskIndexOf(plan_.Doc(), "B2")));
  // The tip is the task's ID, two spaces and its description, looked up from a point in the tree's
  // viewport.
  EXPECT_EQ(page_->SelectorTaskTip(page_->ImpactSelector(), tree.visualRect(index).center()), "B2  Task B2");
  // A point just above the viewport's bottom edge lies below the three tasks, and no item there
  // means an empty tip.
  EXPECT_EQ(page_->SelectorTaskTip(page_->ImpactSelector(), QPoint(5, tree.viewport()->height() - 2)), "");
}

TEST_F(QuantitativePageTest, ASplitterDragSetsTheFractionThePageKeeps) {
  Open();
  QSplitter& columns = page_->RiskViewColumns();
  const int width = columns.width();
  ASSERT_GT(width, 0);
  // The tolerance leaves room for the splitter's handle and for rounding to whole pixels.
  EXPECT_NEAR(columns.sizes()[0], width * Engine().m_dSplitX, 8);
  // The signal is raised by hand, with the handle's position and its index. A quarter of the width
  // gives 0.25 less a rounding loss: at width 1001, 250 / 1001 is about 0.2498.
  emit columns.splitterMoved(width / 4, 1);
  EXPECT_NEAR(Engine().m_dSplitX, 0.25, 0.01);
}

}  // namespace
}  // namespace quel
