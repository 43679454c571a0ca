// The column chooser offscreen: ticking a group in the tree, and
// View > Columns > Custom... rebuilding the risk grid.
#include "register/qualitative/ui/risk_columns_dialog.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "platform/profile/profile.h"
#include "register/qualitative/risk_columns_chooser.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/qualitative/ui/risk_register_qual_page.h"
#include "register/ui/risk_register_window.h"
#include "register/window/register_menu.h"
#include "register/window/risk_register_dlg.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/register/qualitative/ui/qual_window_fixture.h"
#include "tests/views/common/scripted_definition_selector.h"

namespace quel {
namespace {

// Runs the column chooser through the same menu command a user would pick. The test hands the page
// a callback that builds the dialog over the engine's chooser, unticks items in the tree and
// accepts. The command then rebuilds the risk grid, whose column count is compared with the one
// taken beforehand.
class ColumnsDialogTest : public QualWindowFixture {};

TEST_F(ColumnsDialogTest, CustomColumnsFromTheTree) {
  RiskRegisterQualPage& page = Qual();
  const int all = page.Engine().Grid().Cells().ColumnCount();
  int children = 0;
  // This runs only inside OnCommand below, so children stays 0 until the command has been handled.
  page.SetColumnChooser([&children](CRiskRegisterColumns& chooser) {
    ScriptedDefinitionSelector definitions(std::nullopt);
    RiskColumnsDialog dialog(chooser, definitions);
    QTreeWidgetItem* details = dialog.Tree()->topLevelItem(4);
    details->setCheckState(0, Qt::Unchecked);
    children = details->childCount();
    for (int child = 0; child < children; ++child) EXPECT_EQ(details->child(child)->checkState(0), Qt::Unchecked);
    // One column of another group alone.
    dialog.Tree()->topLevelItem(0)->child(2)->setCheckState(0, Qt::Unchecked);
    // One unticked child leaves its group fully ticked, not partially.
    EXPECT_EQ(dialog.Tree()->topLevelItem(0)->checkState(0), Qt::Checked);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  });
  // Cleared first, so that the last check shows the command itself marks the register as modified.
  dlg_->SetModified(false);
  EXPECT_TRUE(dlg_->OnCommand(register_cmd::kColumnsCustom));
  EXPECT_EQ(children, 13);
  // The 13 columns of the unticked group and the single one from the first group are gone.
  EXPECT_EQ(page.Engine().Grid().Cells().ColumnCount(), all - children - 1);
  EXPECT_EQ(page.Engine().Grid().ColumnIndex(risk_column::kOwner), -1);
  EXPECT_EQ(dlg_->QueryCommandState(register_cmd::kColumnsCustom).checked, 1);
  EXPECT_TRUE(dlg_->IsModified());
}

}  // namespace
}  // namespace quel
