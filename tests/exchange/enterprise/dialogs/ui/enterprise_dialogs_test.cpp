// "Logon to Varendel" and "Select the Varendel Projects to import"
// offscreen: the logon over its model (a database must be chosen, the
// password box masks), the project dialog over the real bridge (a click on
// an item's label ticks it, the expand button does not, opening a node
// loads its children, OK hands the chosen projects back).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "exchange/enterprise/dialogs/project_selection.h"
#include "exchange/enterprise/dialogs/ui/project_list_dialog.h"
#include "exchange/enterprise/dialogs/ui/selection_tree_widget.h"
#include "exchange/enterprise/dialogs/ui/vantry_login_dialog.h"
#include "exchange/enterprise/dialogs/vantry_login.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::enterprise {
namespace {

// Closes the next message box and keeps its text.
void CloseNextMessage(std::string& text) {
  // A modal box runs its own event loop and holds up the caller until it closes. The timer
  // therefore has to be set before the call that opens the box, and `text` has to live until it
  // fires.
  QTimer::singleShot(50, [&text] {
    // If no message box is up when the timer fires, nothing is closed and `text` stays empty, so
    // the caller's comparison fails.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->text().toStdString();
      box->accept();
    }
  });
}

TEST(LogonDialog, TakesTheChosenDatabaseAndMasksThePassword) {
  TestApp();
  TempDir dir;
  Profile profile(dir.path() / "profile.ini");
  VantryLoginModel model(profile, "");
  // The function handed in stands in for asking a bridge: it answers with two databases, ids "1"
  // and "2".
  ASSERT_TRUE(model.Start([](const std::string&) {
    return std::vector<BridgeClient::Database>{{"1", "PMDB"}, {"2", "Test"}};
  }));
  CVantryLogin dialog(model);
  EXPECT_EQ(dialog.windowTitle(), "Logon to Varendel");
  EXPECT_EQ(dialog.PasswordBox()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dialog.UserBox()->text(), "admin");
  // No database is chosen at first, which is what makes the first accept() below end in a message
  // instead of a login.
  EXPECT_EQ(dialog.DatabaseList()->currentIndex(), -1);
  dialog.show();
  std::string shown;
  CloseNextMessage(shown);
  dialog.accept();
  EXPECT_EQ(shown, "Please select a database to logon to.");
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
  dialog.UserBox()->setText("planner");
  dialog.PasswordBox()->setText("pw");
  dialog.DatabaseList()->setCurrentIndex(1);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Row 1 of the list is the database "Test"; the model gives its name back in capitals.
  EXPECT_EQ(model.DatabaseName(), "TEST");
  EXPECT_EQ(model.UserName(), "planner");
  EXPECT_EQ(model.Password(), "pw");
}

class ProjectDialogTest : public testing::EnterpriseEpsTest {
 protected:
  // The Qt application has to exist before any widget is made, so it comes ahead of the rest of
  // the set-up.
  void SetUp() override {
    TestApp();
    EnterpriseEpsTest::SetUp();
  }
};

TEST_F(ProjectDialogTest, ALabelClickTicksTheExpandButtonDoesNotAndOkHandsTheProjectsBack) {
  ProjectSelectionModel model(context_, *bridge_, Files());
  model.Start();
  CVantryv4JProjectListDlg dialog(model);
  dialog.show();
  SelectionTreeWidget& tree = *dialog.EpsTree();
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  EXPECT_FALSE(dialog.PortfolioTree()->isVisible());
  EXPECT_FALSE(dialog.LastTimeBox()->isEnabled()) << "nothing remembered";

  QTreeWidgetItem* enterprise = tree.topLevelItem(1);
  // The rectangle starts after the item's indentation, so a point 10 pixels left of it falls on
  // the expand button and not on the label.
  const QRect row = tree.visualItemRect(enterprise);
  // The expand button, left of the label: opens, ticks nothing.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(row.left() - 10, row.center().y()));
  EXPECT_TRUE(model.EpsTree().Selection().empty());
  // Opens the node whatever the click did to it; on a node already open this changes nothing. The
  // events are then processed so that the children are in place before they are counted.
  enterprise->setExpanded(true);
  QApplication::processEvents();
  ASSERT_EQ(enterprise->childCount(), 2);
  EXPECT_EQ(enterprise->child(0)->text(0), "NORTH - North");

  QTreeWidgetItem* west = tree.topLevelItem(0);
  // Item views take their mouse events on the viewport, and visualItemRect() gives its rectangle
  // in the viewport's coordinates, so the two fit together without conversion.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(west).center());
  QApplication::processEvents();
  // Stops the test on a wrong count, as item(0) of an empty list is null and the next line reads
  // through it.
  ASSERT_EQ(dialog.SelectedList()->count(), 1);
  EXPECT_EQ(dialog.SelectedList()->item(0)->text(), "WEST - WEST");

  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(model.Result().AsNode().SelectNodes("/BusinessObjects/Project").GetCount(), 1);
  // OK also stores the choice in the profile, as a condition on the object id. The blank at the
  // end belongs to the stored text.
  EXPECT_EQ(profile_->GetProfileString("Varendel", "LastProj", ""), "ObjectId = '102' ");
}

TEST_F(ProjectDialogTest, OkWithNothingTickedSaysSoAndStays) {
  ProjectSelectionModel model(context_, *bridge_, Files());
  model.Start();
  CVantryv4JProjectListDlg dialog(model);
  dialog.show();
  // Choosing the portfolio option brings up the portfolio tree, which is hidden while the dialog
  // starts on the other one.
  dialog.PortfolioOption()->click();
  EXPECT_TRUE(dialog.PortfolioTree()->isVisible());
  EXPECT_EQ(dialog.PortfolioTree()->topLevelItemCount(), 4) << "the four portfolio groups";
  std::string shown;
  // Set before accept(), which does not return until the box with the message is closed.
  CloseNextMessage(shown);
  dialog.accept();
  EXPECT_EQ(shown, "No Project has been selected.");
  EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace quel::enterprise
