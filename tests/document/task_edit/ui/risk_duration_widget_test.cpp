// The Duration Uncertainty tab of the task details box offscreen: "On",
// typing into the distribution grid (the risk follows every keystroke), the
// point buttons and the page of a milestone.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/task_edit/task_box_pages.h"
#include "document/task_edit/ui/risk_duration_widget.h"
#include "document/task_edit/ui/task_box_widget.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "platform/ui/widgets/grid_widget.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Works the duration page inside a real TaskBoxWidget and checks what arrives in the task's CRisk,
// the undo history and the page's layout. The plan holds task A, with 10 units of duration, at
// index 0 and milestone M, with none, at index 1; the box starts on A. Most tests first tick the
// page's check box through ClickOn, which gives A a risk, and then look at it through Risk(). A
// test that changes the risk directly has to call UpdatePage before the widgets show it. The last
// test needs no box: it paints a preview of each distribution type into an image.
class RiskDurationWidgetTest : public ::testing::Test {
 protected:
  RiskDurationWidgetTest() {
    TestApp();
    plan_ = context_.MakeNewPlan();
    for (const char* id : {"A", "M"}) {
      CTask task;
      task.ID = id;
      task.Description = std::string("Task ") + id;
      task.RemainingDuration = id[0] == 'A' ? 10 : 0;
      if (id[0] == 'M') task.TaskType = kTaskStartMilestone;
      plan_->AppendTask(task, false);
    }
    // The plan is calculated and its undo list emptied before the box opens, so the step counts in
    // the tests start at zero.
    plan_->RunTimeAnalysis(0, 0);
    plan_->ClearUndoList();
    context_.Context().events.SetStartupComplete(true);
    box_ = std::make_unique<TaskBoxWidget>(context_.Context(), nullptr);
    box_->resize(1100, 320);
    box_->show();
    // Focus, visibility and geometry are checked later, so the window has to be really on screen
    // first. EXPECT is used because GoogleTest's fatal assertions cannot be used in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box_.get()));
    // The last value is the index of the task to show: 0 is A here, and the milestone test passes
    // 1.
    box_->Follow({true, 0, plan_.get(), true, 0});
    box_->GoToPage(task_pages::kDurationUncertainty);
    QCoreApplication::processEvents();
  }

  RiskDurationWidget& Page() { return *box_->Duration(); }
  // DurationRisk is an index into the plan's risks, negative when the task has none, which gives
  // null here. The lookup is repeated on each call, so after an edit a test sees the risk that the
  // task refers to now.
  CRisk* Risk() {
    const CTask* task = plan_->GetTask(0);
    if (task == nullptr || task->DurationRisk < 0) return nullptr;
    return plan_->GetRisk(task->DurationRisk);
  }
  // Clicks 5 pixels from the left edge, on the box itself. The default is the widget's centre,
  // which in a wide check box can lie beyond the label, where Qt ignores the click. Each call
  // toggles, so a second one would turn the risk off.
  void ClickOn() {
    QTest::mouseClick(Page().On(), Qt::LeftButton, {}, QPoint(5, Page().On()->height() / 2));
    QCoreApplication::processEvents();
  }

  // The box shows the plan and both rely on the context, so they are declared in this order and
  // destroyed in reverse.
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<TaskBoxWidget> box_;
};

TEST_F(RiskDurationWidgetTest, OnGivesTheQuickRiskAndShowsItsGrid) {
  ASSERT_NE(box_->Duration(), nullptr);
  ASSERT_TRUE(Page().isVisible());
  EXPECT_FALSE(Page().Grid()->isVisible());
  ClickOn();
  ASSERT_NE(Risk(), nullptr);
  EXPECT_TRUE(Page().On()->isChecked());
  EXPECT_TRUE(Page().Grid()->isVisible());
  EXPECT_TRUE(Page().Grid()->isEnabled());
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 1);
  // The preview stands right of the grid.
  EXPECT_GT(Page().PreviewFrame().left(), Page().Grid()->geometry().right());
}

TEST_F(RiskDurationWidgetTest, TypingIntoTheGridChangesTheRiskKeyByKey) {
  ClickOn();
  ASSERT_NE(Risk(), nullptr);
  // Drops the step that ticking "On" recorded, so the count at the end covers the typing alone.
  plan_->ClearUndoList();
  GridWidget& grid = *Page().Grid();
  grid.setFocus();
  // Row 3, column 1 holds the maximum of the quick risk, as the FormatMaximum checks below show.
  grid.setCurrentIndex(grid.ItemModel().index(3, 1));
  QCoreApplication::processEvents();
  QTest::keyClicks(&grid, QStringLiteral("3"));
  QCoreApplication::processEvents();
  // The first key went to the grid, which opened an editor and gave it the focus. Later keys have
  // to go to that editor.
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor, &grid) << "the key opened the in-place editor";
  const CRisk* risk = Risk();
  ASSERT_NE(risk, nullptr);
  EXPECT_EQ(risk->FormatMaximum(), "3") << "applied before the editor closes";
  QTest::keyClicks(editor, QStringLiteral("0"));
  QCoreApplication::processEvents();
  // The second key extends the text from "3" to "30", and the risk follows while the editor is
  // still open.
  EXPECT_EQ(risk->FormatMaximum(), "30");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  // Two keys and Return leave a single step, so one undo takes back the whole entry.
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 1);
  ASSERT_FALSE(plan_->GetUndoHistory().GetUndoDescriptions().empty());
  // Searching backwards from position 0 can only match at the start, so a result of 0 means that
  // the description begins with this text.
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoDescriptions()[0].rfind("Modify Risk ", 0), 0u);
}

TEST_F(RiskDurationWidgetTest, PointButtonsShowForPointTypesAndInsertAPoint) {
  ClickOn();
  ASSERT_NE(Risk(), nullptr);
  EXPECT_FALSE(Page().PointButton(2029)->isVisible());
  // Changes the risk behind the page's back to a type with one point, (10, 3), between 5 and 15.
  // The page learns of it through the UpdatePage call that follows.
  ASSERT_TRUE(SetFromText(*Risk(), "General(5;15;{10};{3})", false));
  box_->DurationPage().UpdatePage();
  QCoreApplication::processEvents();
  ASSERT_TRUE(Page().PointButton(2029)->isVisible());
  EXPECT_GT(Page().PreviewFrame().left(), Page().PointButton(2029)->geometry().right());
  GridWidget& grid = *Page().Grid();
  grid.setFocus();
  // The grid gets a current cell before the button is clicked; the click then takes the list from
  // one point to two.
  grid.setCurrentIndex(grid.ItemModel().index(3, 0));
  QCoreApplication::processEvents();
  QTest::mouseClick(Page().PointButton(2029), Qt::LeftButton);
  QCoreApplication::processEvents();
  const CRisk* risk = Risk();
  ASSERT_NE(risk, nullptr);
  EXPECT_EQ(risk->m_lstPoints.size(), 2u);
}

TEST_F(RiskDurationWidgetTest, NotesTypedChangeTheRiskWithoutAStep) {
  ClickOn();
  plan_->ClearUndoList();
  // Both the undo list and the modified flag are reset after "On", so what is checked below comes
  // from the notes alone: the plan is modified, yet there is nothing to undo.
  plan_->SetModifiedFlag(false);
  QTest::keyClicks(Page().Notes(), QStringLiteral("wet"));
  QCoreApplication::processEvents();
  const CRisk* risk = Risk();
  ASSERT_NE(risk, nullptr);
  EXPECT_EQ(risk->GetNotes(), "wet");
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 0);
  EXPECT_TRUE(plan_->IsModified());
}

// The grid's first row names the distribution: the longest name shows whole
// beside its label, with room for the type cell's drop-down button.
TEST_F(RiskDurationWidgetTest, TheLongestDistributionNameFitsItsCell) {
  ClickOn();
  ASSERT_NE(Risk(), nullptr);
  // Set directly in the risk, so the page has to be updated before its column widths can be
  // measured.
  ASSERT_TRUE(SetFromText(*Risk(), "Modified BetaPert(8;10;15;2.5)", false));
  box_->DurationPage().UpdatePage();
  QCoreApplication::processEvents();
  GridWidget& grid = *Page().Grid();
  ASSERT_TRUE(grid.isVisible());
  for (int column = 0; column < 2; ++column) {
    const QString text = grid.ItemModel().index(0, column).data().toString();
    // Adds up what Qt needs to draw the text whole: its width, the item view's padding on both
    // sides (focus margin plus one pixel) and a scroll bar's width for the drop-down button. With
    // a margin of 2 and an extent of 16, that is the text plus 6 plus 16 pixels.
    const int needed = grid.fontMetrics().horizontalAdvance(text) +
                       2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) +
                       grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    EXPECT_GE(grid.columnWidth(column), needed) << text.toStdString();
  }
  // Wide columns alone would not do: if their sum exceeded the viewport, the grid would have to
  // scroll sideways.
  EXPECT_LE(grid.columnWidth(0) + grid.columnWidth(1), grid.viewport()->width()) << "both columns in view";
}

TEST_F(RiskDurationWidgetTest, MilestoneShowsTheUnsupportedNotice) {
  // Index 1 is the milestone M. Only its duration page is replaced by the notice; the existence
  // page stays usable.
  box_->Follow({true, 0, plan_.get(), true, 1});
  QCoreApplication::processEvents();
  EXPECT_TRUE(box_->ShowsNotice(task_pages::kDurationUncertainty));
  EXPECT_FALSE(box_->ShowsNotice(task_pages::kExistenceRisk));
}

}  // namespace
}  // namespace quel

#include <QImage>
#include <QPainter>

#include <filesystem>

#include "document/risk/distribution_preview.h"
#include "platform/ui/qt_chart_canvas.h"

namespace quel {
namespace {

// Every type's preview drawn by the Qt canvas into a picture file.
TEST(DistributionPreviewImages, EveryTypeDrawsASmokeImage) {
  // Qt's fonts need an application object even when the painting goes to an image and no window is
  // opened.
  TestApp();
  // The position in this array is the risk type's number, which the m_nType check below relies on.
  // A new type needs its text at the matching index, since the loop runs up to kRiskTypeCount.
  const char* texts[] = {"Triangle(2;5;9)",          "Uniform(2;9)",
                         "Normal(10;2)",             "BetaPert(2;4;9)",
                         "Modified BetaPert(2;4;9;6)", "General(0;10;{3;6};{2;1})",
                         "Trigen(2;5;9;10;90)",      "Lognormal(10;3)",
                         "Cumulative(0;10;{4};{30})", "Discrete({1;2;4};{1;3;2})",
                         "Enhanced(2;5;9;10;60;90)"};
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quel-preview-smoke";
  std::filesystem::create_directories(folder);
  for (int type = 0; type < kRiskTypeCount; ++type) {
    // Each risk starts as a triangle and takes its real type from the text, so the type check also
    // proves that the text was understood.
    CRisk risk(nullptr, kRiskKindAssignment, kRiskTypeTriangle);
    ASSERT_TRUE(SetFromText(risk, texts[type], false)) << texts[type];
    ASSERT_EQ(risk.m_nType, type) << texts[type];
    QImage image(220, 120, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      // The inner block ends the painter before the image is saved and its pixels are read.
      QPainter painter(&image);
      QtChartCanvas canvas(painter);
      DrawDistributionPreview(risk, canvas, image.width(), image.height());
    }
    const QString file = QString::fromStdString((folder / ("type-" + std::to_string(type) + ".png")).string());
    EXPECT_TRUE(image.save(file)) << file.toStdString();
    // The bars' colour shows somewhere in the plot.
    bool bar = false;
    // Searches an inner area of the 220 by 120 image and stops at the first match. The comparison
    // is exact, so a pixel blended with the background does not count; either of the two colours
    // will do.
    for (int y = 30; y < 100 && !bar; ++y)
      for (int x = 20; x < 210 && !bar; ++x) bar = image.pixelColor(x, y) == QColor(72, 151, 128) ||
                                                   image.pixelColor(x, y) == QColor(65, 121, 158);
    EXPECT_TRUE(bar) << texts[type];
  }
}

}  // namespace
}  // namespace quel
