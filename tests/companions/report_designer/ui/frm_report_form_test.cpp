// The designer's window offscreen: its tabs and controls, a filter line made
// through the grid's events, the layouts and the definition written on close.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/companions/report_designer/ui/designer_qt_application.h"

#include <filesystem>

#include "companions/common/registry_access.h"
#include "companions/common/xml_toolbox.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "companions/report_designer/designer_program.h"
#include "companions/report_designer/field_catalogue.h"
#include "companions/report_designer/ui/frm_report_form.h"
#include "core/text/user_locale.h"
#include "tests/companions/report_designer/designer_test_doubles.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

class ReportFormTest : public ::testing::Test, public DesignerQtFirst {
 protected:
  void SetUp() override {
    fs::create_directories(folder_.path() / "RiskRegister");
    fs::copy_file(SourceTreePath("companions/report_designer/data/ReportLookup.xml"),
                  folder_.path() / "RiskRegister" / "ReportLookup.xml");
    session_.programKey = "SOFTWARE\\Quellarion Software\\quellarion8x";
    session_.programFolder = folder_.path();
    session_.othersFolder = folder_.path() / "Others";
    session_.runningFlagWritten = true;
    ASSERT_TRUE(LoadXMLDoc(session_.registerDocument, SampleRegisterText(), RiskRegisterSelectionNamespaces()));
    session_.registerRoot = session_.registerDocument.GetRoot();
    ASSERT_TRUE(BuildFieldCatalogue(session_.lookup, session_.registerRoot, session_.programFolder));
    session_.catalogue = ReadLevelCatalogue(session_.lookup);
    form_ = std::make_unique<frmReportForm>(DesignerPorts{prompt_, dialogs_, locale_, shell_, nullptr}, session_);
    form_->SetOnEnded([this] { ++ended_; });
  }

  TempDir folder_;
  ScopedConfigHome config_;
  ScriptedPrompt prompt_;
  ScriptedDesignerDialogs dialogs_;
  UserLocale locale_;
  DesignerSession session_;
  RecordingShell shell_;
  std::unique_ptr<frmReportForm> form_;
  int ended_ = 0;
};

TEST_F(ReportFormTest, ANewDefinitionOpensOnTheLayoutTabAndIsWrittenOnClose) {
  dialogs_.answers = {(folder_.path() / "Mine.xrb").string()};
  form_->show();
  EXPECT_FALSE(form_->LoadWithCommandLine(";" + folder_.path().string()));
  EXPECT_EQ(form_->size(), QSize(701, 439));
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Report Designer: Mine"));
  QTabWidget* tabs = form_->Tabs();
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Layout"));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("Tabular Fields"));
  EXPECT_FALSE(tabs->isTabEnabled(2));
  EXPECT_EQ(form_->BuildButton()->text(), QStringLiteral("&Build Report"));
  EXPECT_TRUE(form_->findChild<QRadioButton*>(QStringLiteral("optStdLayout"))->isChecked());
  EXPECT_TRUE(form_->findChild<QCheckBox*>(QStringLiteral("chkStdMitActions"))->isEnabled());
  EXPECT_FALSE(form_->findChild<QCheckBox*>(QStringLiteral("chkTabMitActions"))->isEnabled());
  EXPECT_FALSE(form_->FilterGrid(2)->isHidden());
  EXPECT_TRUE(form_->FilterGrid(3)->isHidden());
  EXPECT_EQ(form_->AnyAllBox(2)->currentText(), QStringLiteral("ANY"));

  QuelGridWidget* grid = form_->FilterGrid(1);
  emit grid->CellClick(0, 1);
  grid->Grid().SetText(0, 1, "RISK.Owner");
  emit grid->AfterEdit(0, 1);
  EXPECT_EQ(grid->Grid().Rows(), 2);
  EXPECT_EQ(grid->Grid().Text(0, 2), "=");
  form_->AnyAllBox(2)->setCurrentText(QStringLiteral("ALL"));

  form_->findChild<QRadioButton*>(QStringLiteral("optTabLayout"))->click();
  EXPECT_TRUE(tabs->isTabEnabled(2));
  EXPECT_TRUE(form_->findChild<QCheckBox*>(QStringLiteral("chkTabMitActions"))->isEnabled());
  tabs->setCurrentIndex(2);
  form_->LevelsBox()->setCurrentIndex(0);
  emit form_->LevelsBox()->activated(0);
  ASSERT_GT(form_->AvailableList()->count(), 2);
  form_->AvailableList()->setCurrentRow(1);
  form_->findChild<QPushButton*>(QStringLiteral("cmdAddOne"))->click();
  form_->findChild<QPushButton*>(QStringLiteral("cmdAddOne"))->click();
  EXPECT_EQ(form_->SelectedList()->count(), 1);

  form_->close();
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(GetRegValue(RegistryRoot::CurrentUser, session_.programKey + "\\RiskRegister", "BuilderAppRunning", ""),
            "false");
  CXmlDocumentWrapper written;
  ASSERT_TRUE(written.Load((folder_.path() / "Mine.xrb").string()));
  EXPECT_EQ(GetNodeText(written.GetRoot(), "ReportType"), "2");
  EXPECT_EQ(GetNodeText(written.GetRoot(), "Levels/Level[1]/Fields/Field/Name"), "Owner");
  EXPECT_EQ(GetNodeText(written.GetRoot(), "Levels/Level[2]/Any"), "false");
  EXPECT_EQ(GetNodeText(written.GetRoot(), "Levels/Level[1]/ChosenFields/ChosenField/Column/Alias"), "Title");
}

TEST_F(ReportFormTest, RefusingTheNameEndsTheDesigner) {
  dialogs_.answers = {""};
  form_->show();
  EXPECT_FALSE(form_->LoadWithCommandLine(""));
  EXPECT_EQ(ended_, 1);
  EXPECT_FALSE(form_->isVisible());
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "You must create a file name for your report designer query.");
}

}  // namespace
}  // namespace quel
