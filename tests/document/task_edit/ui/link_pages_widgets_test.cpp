// The Links and Resources tabs of the task details box offscreen, driven
// through the grids' own keys: an entry typed into a grid reaches the plan
// as one undo step, and the pages' widgets lay out as the pages say.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/task_edit/ui/link_pages_widgets.h"
#include "document/task_edit/ui/links_setup_dialog.h"
#include "document/task_edit/ui/task_box_widget.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/grid_widget.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

class LinkPagesWidgetsTest : public ::testing::Test {
 protected:
  LinkPagesWidgetsTest() {
    TestApp();
    plan_ = context_.MakeNewPlan();
    for (const char* id : {"A", "B"}) {
      CTask task;
      task.ID = id;
      task.Description = std::string("Task ") + id;
      task.RemainingDuration = 3;
      plan_->AppendTask(task, false);
    }
    EXPECT_TRUE(plan_->AddResource("R1", "Crane", kLoadingNormal, 1.0, 0, false, true, false));
    plan_->RunTimeAnalysis(0, 0);
    plan_->ClearUndoList();
    context_.Context().events.SetStartupComplete(true);
    box_ = std::make_unique<TaskBoxWidget>(context_.Context(), nullptr);
    box_->resize(1000, 300);
    box_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box_.get()));
    box_->Follow({true, 0, plan_.get(), true, 0});
  }

  // Types the text into the cell of the grid and ends with Enter.
  static void TypeInto(GridWidget& grid, int row, int column, const QString& text) {
    grid.setFocus();
    grid.setCurrentIndex(grid.ItemModel().index(row, column));
    QTest::keyClicks(&grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<TaskBoxWidget> box_;
};

TEST_F(LinkPagesWidgetsTest, ASuccessorTypedIntoTheEntryRowIsOneUndoableLink) {
  box_->BoxTabs()->setCurrentIndex(3);
  LinksPageWidget* links = box_->Links();
  ASSERT_NE(links, nullptr);
  ASSERT_TRUE(links->isVisible());
  GridWidget& successors = links->Successors();
  ASSERT_EQ(successors.ItemModel().rowCount(), 3);
  EXPECT_EQ(successors.columnSpan(0, 0), 8);
  EXPECT_TRUE(links->ColumnsButton().isEnabled());
  // Task cells browse the plan's tasks through "Select a Task".
  EXPECT_TRUE(static_cast<bool>(successors.GetTaskPicker()));
  EXPECT_TRUE(static_cast<bool>(links->Predecessors().GetTaskPicker()));
  // The grids stand at least 30 pixels either side of the middle, further
  // where the buttons between them need the room.
  EXPECT_LE(links->Predecessors().geometry().width(), links->width() / 2 - 30);
  EXPECT_GE(successors.geometry().left(), links->width() / 2 + 30);
  EXPECT_NEAR(links->Predecessors().geometry().width(), links->width() - successors.geometry().left(), 1);

  TypeInto(successors, 2, 0, QStringLiteral("B"));
  QCoreApplication::processEvents();
  EXPECT_EQ(plan_->GetTask(0)->SuccessorCount, 1);
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 1);
  EXPECT_EQ(successors.ItemModel().rowCount(), 4);
  EXPECT_EQ(successors.ItemModel().index(2, 0).data().toString(), QStringLiteral("B - Task B"));

  plan_->OnUndo();
  QCoreApplication::processEvents();
  EXPECT_EQ(plan_->GetTask(0)->SuccessorCount, 0);
  EXPECT_EQ(successors.ItemModel().rowCount(), 3);
}

TEST_F(LinkPagesWidgetsTest, ColumnsOpensTheLinksColumnSetupAndBothGridsTakeItsChoice) {
  box_->BoxTabs()->setCurrentIndex(3);
  LinksPageWidget* links = box_->Links();
  ASSERT_NE(links, nullptr);
  ASSERT_EQ(links->Successors().columnSpan(0, 0), 8);
  bool shown = false;
  QTimer::singleShot(0, [&shown] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* setup = dynamic_cast<CLinksSetupDlg*>(dialog);
    if (setup == nullptr) return;
    shown = true;
    setup->SelectedList()->setCurrentRow(setup->SelectedList()->count() - 1);
    setup->SelectedList()->item(setup->SelectedList()->count() - 1)->setSelected(true);
    setup->RemoveButton()->click();
    setup->accept();
  });
  links->ColumnsButton().click();
  ASSERT_TRUE(shown);
  EXPECT_EQ(links->Successors().columnSpan(0, 0), 7);
  EXPECT_EQ(links->Predecessors().columnSpan(0, 0), 7);
}

// The buttons between the grids show their whole texts, the grids left and
// right of them, not under them.
TEST_F(LinkPagesWidgetsTest, TheButtonsBetweenTheGridsShowTheirWholeTexts) {
  box_->BoxTabs()->setCurrentIndex(3);
  LinksPageWidget* links = box_->Links();
  ASSERT_NE(links, nullptr);
  QApplication::processEvents();
  QPushButton& columns = links->ColumnsButton();
  EXPECT_GE(columns.width(), columns.sizeHint().width());
  EXPECT_LE(links->Predecessors().geometry().right(), columns.geometry().left());
  EXPECT_GE(links->Successors().geometry().left(), columns.geometry().right());
}

// Columns at their default widths show their headings whole; the ID -
// Description column keeps its doubled default, wider than its heading.
TEST_F(LinkPagesWidgetsTest, DefaultColumnWidthsShowTheWholeHeadings) {
  box_->BoxTabs()->setCurrentIndex(3);
  LinksPageWidget* links = box_->Links();
  ASSERT_NE(links, nullptr);
  QApplication::processEvents();
  for (GridWidget* grid : {&links->Predecessors(), &links->Successors()}) {
    ASSERT_GT(grid->ItemModel().columnCount(), 3);
    for (int column = 0; column < grid->ItemModel().columnCount(); ++column) {
      const QString heading = grid->ItemModel().index(1, column).data().toString();
      ASSERT_FALSE(heading.isEmpty()) << column;
      EXPECT_GT(grid->columnWidth(column), grid->fontMetrics().horizontalAdvance(heading)) << qPrintable(heading);
    }
    EXPECT_EQ(grid->columnWidth(0), 2 * GridCellModel::kDefaultColumnWidth);
  }
}

TEST_F(LinkPagesWidgetsTest, AResourceTypedIntoTheEntryRowIsAssigned) {
  box_->BoxTabs()->setCurrentIndex(4);
  ResourcesPageWidget* resources = box_->Resources();
  ASSERT_NE(resources, nullptr);
  GridWidget& grid = resources->Grid();
  ASSERT_EQ(grid.ItemModel().rowCount(), 3);
  EXPECT_TRUE(grid.isColumnHidden(12));
  // Fitted to the grid once: 150 and its share of the rest.
  EXPECT_GE(grid.columnWidth(0), 150);
  EXPECT_EQ(context_.GetProfile().GetProfileInt("TaskDetails\\ResourcesTab", "ExpandColsToFit", 1), 0);
  TypeInto(grid, 2, 0, QStringLiteral("R1"));
  QCoreApplication::processEvents();
  EXPECT_EQ(plan_->GetTask(0)->AssignmentCount, 1);
  EXPECT_EQ(grid.ItemModel().rowCount(), 4);
  EXPECT_EQ(grid.ItemModel().index(2, 0).data().toString(), QStringLiteral("R1 - Crane"));
}

}  // namespace
}  // namespace quel
