// The register window's qualitative page, offscreen: typing into the risk
// grid, choosing from a drop-down, a title click, Delete over a selection
// and the splitter.
#include "register/qualitative/ui/risk_register_qual_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QItemSelectionModel>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "platform/profile/profile.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/qualitative_risk.h"
#include "register/string_ids.h"
#include "register/ui/risk_register_window.h"
#include "register/window/risk_register_dlg.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/register/qualitative/ui/qual_window_fixture.h"
#include "tests/register/register_test_plan.h"

namespace quel {
namespace {

// Works the qualitative page with real mouse and key events and compares three views of the
// result: the Qt grid, the engine behind it and the register's risk list. The helpers turn a grid
// row and a column id into a model index, click there and type, then let queued events run before
// anything is checked. Rows are counted from the top of the grid, headings included, so the first
// risk stands in row 2 and the entry row follows the last risk.
class QualPageUiTest : public QualWindowFixture {
 protected:
  QualPageUiTest() { QTest::qWait(0); }
  RiskRegisterQualPage& Page() { return Qual(); }
  GridWidget& Grid() { return *Page().Grid(); }
  CGridRisks& Engine() { return Page().Engine().Grid(); }
  // The id names a column wherever it stands at the moment; ColumnIndex turns it into the current
  // position.
  QModelIndex At(int row, int id) { return Grid().model()->index(row, Engine().ColumnIndex(id)); }
  // visualRect answers in viewport coordinates, which is why the clicks go to the viewport and not
  // to the grid.
  QPoint Centre(const QModelIndex& index) { return Grid().visualRect(index).center(); }
  // Clicks the cell and types the text into its editor.
  void TypeInto(int row, int id, const QString& text) {
    const QModelIndex index = At(row, id);
    // Scrolling has to come before Centre is asked, as the cell's rectangle moves with the scroll
    // position.
    Grid().scrollTo(index);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Centre(index));
    // The first key opens the editor, which takes the rest.
    QTest::keyClicks(&Grid(), text.left(1));
    // An opened editor takes the focus, so it is found there. If the focus is still on the grid no
    // editor opened, and the remaining keys would go to the wrong widget. A failed ASSERT leaves
    // this helper only, not the calling test.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, &Grid());
    // For "R1" the grid gets "R" and the editor "1"; for a one-letter text such as "2" nothing is
    // left to type and Return commits it.
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(0);
  }
  // The IDs in the order the grid shows them, which sorting changes.
  std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const CQualitativeRisk* risk : Engine().RiskOrder()) ids.push_back(risk->ID);
    return ids;
  }
};

TEST_F(QualPageUiTest, TheQualitativeTabHoldsTheGridOverSixSubPages) {
  EXPECT_EQ(window_->Tabs()->widget(0), &Page());
  ASSERT_EQ(Page().SubPages()->count(), 6);
  EXPECT_EQ(Page().SubPages()->tabText(0).toStdString(), LoadResString(kStrRiskDetailsTab));
  EXPECT_EQ(Page().SubPages()->tabText(1).toStdString(), dlg_->m_strUserTabName);
  EXPECT_EQ(Page().SubPages()->tabText(5).toStdString(), LoadResString(kStrRiskHistoryTab));
  // An empty register still shows three rows: two above the risks and the entry row at index 2.
  EXPECT_EQ(Grid().model()->rowCount(), 3);
  // The span equals the index of the probability column, so the top left cell covers every column
  // before it.
  EXPECT_EQ(Grid().columnSpan(0, 0), Engine().ColumnIndex(risk_column::kPreProbability));
}

// At their built-in widths the columns show their headings whole.
TEST_F(QualPageUiTest, BuiltInColumnWidthsShowTheWholeHeadings) {
  QTest::qWait(0);
  constexpr int kQualHeadingRoom = 8;  // the cell's margins beside its text
  int checked = 0;
  for (int column = 0; column < Grid().model()->columnCount(); ++column) {
    const QModelIndex heading = Grid().model()->index(kRiskGridTitleRow, column);
    const QString text = heading.data().toString();
    if (text.isEmpty() || Grid().isColumnHidden(column)) continue;
    // A heading may carry its own font; measuring with the grid's font instead could give a
    // narrower text than the one drawn.
    const QVariant font = heading.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : Grid().font());
    EXPECT_GE(Grid().columnWidth(column), metrics.horizontalAdvance(text) + kQualHeadingRoom) << qPrintable(text);
    ++checked;
  }
  // Keeps the test from passing because the loop skipped nearly every column as hidden or
  // untitled.
  EXPECT_GT(checked, 5);
  EXPECT_EQ(Grid().model()->index(kRiskGridTitleRow, Engine().ColumnIndex(risk_column::kPreProbability)).data(),
            QString("Probability"));
}

// A renamed user values page shows its new name at once.
TEST_F(QualPageUiTest, TheUserValuesTabShowsItsNewNameAtOnce) {
  // The name is set on the engine's page and read from the Qt tabs; the Notes tab shows that no
  // other title was touched.
  dlg_->QualitativePage()->SetTabText(kQualUserPage, "Site data");
  EXPECT_EQ(Page().SubPages()->tabText(kQualUserPage).toStdString(), "Site data");
  EXPECT_EQ(Page().SubPages()->tabText(kQualNotesPage).toStdString(), LoadResString(kStrNotesTab));
}

TEST_F(QualPageUiTest, TypingCreatesRisksAndADropDownChoiceRescores) {
  // Row 2 is the entry row here. Committing an ID turns it into a risk and opens a new entry row
  // at 3, where the next text goes.
  TypeInto(2, risk_column::kId, "R1");
  ASSERT_NE(dlg_->FindRisk("R1"), nullptr);
  EXPECT_EQ(Grid().model()->rowCount(), 4);
  EXPECT_EQ(window_->StatusLine()->text().toStdString(), "Selected risk: R1 - ");
  // A title alone is enough to create a risk from the entry row.
  TypeInto(3, risk_column::kTitle, "Storm");
  EXPECT_EQ(dlg_->m_listRisks.size(), 2u);
  EXPECT_EQ(dlg_->m_listRisks.back()->Title, "Storm");

  // The probability cell of R1 opens as a list of the levels.
  const QModelIndex probability = At(2, risk_column::kPreProbability);
  Grid().scrollTo(probability);
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Centre(probability));
  QTest::keyClick(&Grid(), Qt::Key_F2);
  auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(combo, nullptr);
  const int before = dlg_->FindRisk("R1")->PreMitigation.Score;
  // Entry 0 of the list is level 1, as levels count from 1.
  combo->setCurrentIndex(0);
  QTest::keyClick(combo, Qt::Key_Return);
  QTest::qWait(0);
  const CQualitativeRisk& risk = *dlg_->FindRisk("R1");
  EXPECT_EQ(risk.PreMitigation.ProbabilityLevel, 1);
  EXPECT_NE(risk.PreMitigation.Score, before);
  EXPECT_EQ(Grid().model()->index(2, Engine().ColumnIndex(risk_column::kPreScore)).data().toString().toStdString(),
            std::to_string(risk.PreMitigation.Score));
}

TEST_F(QualPageUiTest, ATitleClickSortsAndDeleteOverASelectionAsksOnce) {
  // The entry row is asked for anew each time, because each commit pushes it down by one.
  for (const char* id : {"10", "2", "33"}) TypeInto(Engine().NewRiskRow(), risk_column::kId, id);
  ASSERT_EQ(Ids(), (std::vector<std::string>{"10", "2", "33"}));
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Centre(At(kRiskGridTitleRow, risk_column::kId)));
  QTest::qWait(0);
  // The IDs sort as numbers: as text, "10" would come before "2".
  EXPECT_EQ(Ids(), (std::vector<std::string>{"2", "10", "33"}));

  // Rows 2 and 3 selected, the focus on row 2: one question for both.
  QAbstractItemModel* model = Grid().model();
  // NoUpdate moves the focus without touching the selection, which the next call then sets to both
  // rows.
  Grid().selectionModel()->setCurrentIndex(At(2, risk_column::kTitle), QItemSelectionModel::NoUpdate);
  Grid().selectionModel()->select(QItemSelection(model->index(2, 0), model->index(3, model->columnCount() - 1)),
                                  QItemSelectionModel::ClearAndSelect);
  // The answer must be waiting before the key is sent, since the question comes up while Delete is
  // handled.
  prompt_->Script(PromptResult::Yes);
  QTest::keyClick(&Grid(), Qt::Key_Delete);
  QTest::qWait(0);
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, LoadResString(kStrDeleteSelectedRisks));
  // After the sort rows 2 and 3 held "2" and "10", so "33" is left, and the grid is down to two
  // heading rows, one risk and the entry row.
  EXPECT_EQ(Ids(), std::vector<std::string>{"33"});
  EXPECT_EQ(model->rowCount(), 4);
}

TEST_F(QualPageUiTest, TheSplitterStopsShortOfTheBottom) {
  QSplitter& splitter = *Page().Splitter();
  const QList<int> sizes = splitter.sizes();
  const int total = sizes.value(0) + sizes.value(1);
  ASSERT_GT(total, 100);
  QWidget* handle = splitter.handle(1);
  const QPoint start = handle->rect().center();
  QTest::mousePress(handle, Qt::LeftButton, {}, start);
  // Dragging by the whole height would put the handle past the bottom, so where it stops is the
  // page's own limit.
  QTest::mouseMove(handle, start + QPoint(0, total));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, total));
  QTest::qWait(0);
  // The tab strip keeps its place; the page's split follows the handle.
  EXPECT_GT(Page().Engine().GetSplit(), 0.5);
  EXPECT_LE(Page().Engine().GetSplit(), kQualMaxSplit);
  // The upper pane gets the split's share of the total, cut down to whole pixels.
  EXPECT_EQ(splitter.sizes().value(0), static_cast<int>(total * Page().Engine().GetSplit()));
  EXPECT_GT(splitter.sizes().value(1), 0);
}

}  // namespace
}  // namespace quel
