// The Mitigation, Notes and user values sub-pages, offscreen: ticking the
// detailed actions, typing an action, Delete on the entry row, the notes
// edit and a code value chosen from its list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>

#include "platform/profile/profile.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/qualitative/ui/risk_mitigation_page_widget.h"
#include "register/qualitative/ui/risk_notes_values_pages.h"
#include "register/qualitative/ui/risk_register_qual_page.h"
#include "register/qualitative_risk.h"
#include "register/risk_action.h"
#include "register/ui/risk_register_window.h"
#include "register/window/risk_register_dlg.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/register/qualitative/ui/qual_window_fixture.h"
#include "tests/register/register_test_plan.h"

namespace quel {
namespace {

// Edits one risk, R1, through the sub-pages under the risk grid and reads the outcome from the
// register's own record. Each test first brings its sub-page to the front, because clicks need a
// visible widget, and lets queued events run after each edit. The grids open an editor on the
// first key or on F2, and that editor is reached through the application's focus.
class SubPagesTest : public QualWindowFixture {
 protected:
  SubPagesTest() : QualWindowFixture(1100, 800) {
    AddRisksInFocus({"R1"});
    QTest::qWait(0);
  }
  CQualitativeRisk& Risk() { return *dlg_->FindRisk("R1"); }
  // Row and column are plain positions in the given grid. The first letter goes to the grid to
  // open the editor, the rest to the editor itself.
  void TypeIntoCell(GridWidget& grid, int row, int column, const QString& text) {
    const QModelIndex index = grid.model()->index(row, column);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    QTest::keyClicks(&grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grid);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(0);
  }
};

TEST_F(SubPagesTest, TickingDetailedActionsOpensTheEntryRow) {
  Qual().SubPages()->setCurrentIndex(kQualMitigationPage);
  RiskMitigationPage& page = *Qual().MitigationPage();
  GridWidget& grid = *page.Grid();
  // Without detailed actions there is no entry row; ticking the box adds it as row 2, and the
  // first action typed there moves it to row 3.
  EXPECT_EQ(grid.model()->rowCount(), 2);
  QTest::mouseClick(page.UseActionsBox(), Qt::LeftButton);
  QTest::qWait(0);
  EXPECT_TRUE(Risk().ResponseHasActions);
  ASSERT_EQ(grid.model()->rowCount(), 3);
  TypeIntoCell(grid, 2, 0, "Build a wall");
  ASSERT_EQ(Risk().Actions.size(), 1u);
  EXPECT_EQ(Risk().Actions.front()->Description, "Build a wall");
  EXPECT_EQ(grid.model()->rowCount(), 4);
  // Delete on the entry row asks nothing and deletes nothing.
  grid.setCurrentIndex(grid.model()->index(3, 0));
  // No answer is scripted, as no question is expected.
  QTest::keyClick(&grid, Qt::Key_Delete);
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_EQ(Risk().Actions.size(), 1u);
}

TEST_F(SubPagesTest, NotesAndUserValues) {
  Qual().SubPages()->setCurrentIndex(kQualNotesPage);
  RiskNotesPage& notes = *Qual().NotesPage();
  EXPECT_EQ(notes.Box()->title().toStdString(), "Notes for selected risk: R1 - ");
  notes.Edit()->setFocus();
  QTest::keyClicks(notes.Edit(), "Call them");
  // Taking the focus away from the edit ends the typing before the stored notes are read.
  Qual().SubPages()->setFocus();
  QTest::qWait(0);
  EXPECT_EQ(Risk().Notes, "Call them");

  CUserField code("Grade");
  code.Type = kUserFieldCodeType;
  code.ListValues = {"Alpha", "Beta"};
  // The list holds a copy of the field, so the last check takes the ID from the list and not from
  // the local variable.
  dlg_->m_listUserFields = {code};
  // The new field reaches the page only after the columns are rebuilt; the risk is then selected
  // again before its values are shown.
  Qual().Engine().RebuildColumns();
  Qual().Engine().SelectRisk(&Risk());
  Qual().SubPages()->setCurrentIndex(kQualUserPage);
  QTest::qWait(0);
  GridWidget& values = *Qual().UserValuesPage()->Grid();
  const QModelIndex cell = values.model()->index(1, 1);
  QTest::mouseClick(values.viewport(), Qt::LeftButton, {}, values.visualRect(cell).center());
  QTest::keyClick(&values, Qt::Key_F2);
  auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  // Index 1 is the second list value, "Beta", and its text is what the risk must report.
  combo->setCurrentIndex(1);
  QTest::keyClick(combo, Qt::Key_Return);
  QTest::qWait(0);
  EXPECT_EQ(Risk().UserFieldValues.at(dlg_->m_listUserFields[0].ID).GetValueText(), "Beta");
}

}  // namespace
}  // namespace quel
