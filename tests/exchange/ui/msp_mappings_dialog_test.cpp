// "Microsoft Project Import Mappings" offscreen: its four pages, the lists
// a cleared box disables, and OK refused with the page of the fault in front.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/application_context.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_mapping_pages.h"
#include "exchange/ui/exchange_dialogs.h"
#include "exchange/ui/msp_mappings_dialog.h"
#include "exchange/ui/workspace_template_box.h"
#include "platform/profile/profile.h"
#include "platform/ui/qt_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

class MspMappingsDialogTest : public ::testing::Test {
 protected:
  MspMappingsDialogTest()
      : prompt_(std::make_shared<ScriptedPrompt>()),
        profile_(std::make_shared<Profile>(std::string(kDefaultProfileCompany), "msp-mappings-tests")) {
    TestApp();
    context_.SetPrompt(prompt_);
    context_.SetProfile(profile_);
    context_.m_strProgramFolder = SourceTreePath("resources");
  }
  ChoicePromptRequest Request(bool forImport = true) {
    std::vector<std::string> rows;
    EXPECT_TRUE(LoadMspDataMap(SourceTreePath("resources") / kMspDataMapFileName, rows));
    MspMappingsChoice choice;
    choice.lists = BuildMspMappingLists(rows);
    choice.forImport = forImport;
    choice.box = !forImport;
    return MakeMspMappingsRequest(choice);
  }
  static void ClickOk(QDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }

  ScopedConfigHome home_;
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_;
  std::shared_ptr<Profile> profile_;
};

TEST_F(MspMappingsDialogTest, FourPagesInTheirOrder) {
  CMSPImportMappings dialog(context_, Request());
  EXPECT_EQ(dialog.windowTitle(), "Microsoft Project Import Mappings");
  ASSERT_EQ(dialog.Pages()->count(), 4);
  EXPECT_EQ(dialog.Pages()->tabText(0), "General");
  EXPECT_EQ(dialog.Pages()->tabText(1), "Tasks");
  EXPECT_EQ(dialog.Pages()->tabText(2), "Probabilistic");
  EXPECT_EQ(dialog.Pages()->tabText(3), "Resources and Costs");
  EXPECT_EQ(dialog.List(kMspListDurMin)->currentText(), "Duration1");
  EXPECT_EQ(dialog.Check(kMspCheckRemember)->text(), "Remember these settings");
  EXPECT_FALSE(dialog.Check(kMspCheckRemember)->isChecked());
}

TEST_F(MspMappingsDialogTest, ClearingCreateDistributionDisablesTheDurationLists) {
  CMSPImportMappings dialog(context_, Request());
  dialog.show();
  dialog.Pages()->setCurrentIndex(1);
  QCheckBox* box = dialog.Check(kMspCheckDistribution);
  ASSERT_TRUE(box->isChecked());
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  EXPECT_FALSE(box->isChecked());
  for (int list : {kMspListDurMin, kMspListDurMl, kMspListDurMax}) EXPECT_FALSE(dialog.List(list)->isEnabled()) << list;
  EXPECT_TRUE(dialog.List(kMspListDurFunc)->isEnabled());
  EXPECT_FALSE(dialog.List(kMspListCostMin)->isEnabled()) << "no cost distribution by default";
}

TEST_F(MspMappingsDialogTest, NoMinimumDurationKeepsTheDialogOpenOnTheTasksPage) {
  CMSPImportMappings dialog(context_, Request());
  dialog.show();
  dialog.List(kMspListDurMin)->setCurrentIndex(-1);
  dialog.Pages()->setCurrentIndex(3);
  ClickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(prompt_->Shown().size(), 1U);
  EXPECT_EQ(prompt_->Shown()[0].text, "You must select a value for the Minimum Duration");
  EXPECT_EQ(dialog.Pages()->currentIndex(), 1);
}

TEST_F(MspMappingsDialogTest, HoursPerDayAreRefusedOnlyWithDays) {
  CMSPImportMappings dialog(context_, Request());
  dialog.show();
  dialog.HoursPerDay()->setText("24.5");
  ClickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(prompt_->Shown().size(), 1U);
  EXPECT_EQ(prompt_->Shown()[0].text, "Please enter a number between 1 and 24 for hours per day.");
  EXPECT_EQ(dialog.Pages()->currentIndex(), 0);
  dialog.Pages()->setCurrentIndex(0);
  dialog.Group(kMspGroupUnits)->button(1)->click();
  EXPECT_FALSE(dialog.HoursPerDay()->isEnabled());
  ClickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(prompt_->Shown().size(), 1U);
}

TEST_F(MspMappingsDialogTest, EditingTheDefaultsCanHideTheDialogFromImports) {
  auto qtPrompt = std::make_shared<QtPrompt>();
  RegisterExchangeDialogs(*qtPrompt, context_);
  context_.SetPrompt(qtPrompt);
  QTimer::singleShot(50, [] {
    auto* dialog = dynamic_cast<CMSPImportMappings*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Check(kMspCheckRemember)->text(), "Show this dialog when importing a project");
    EXPECT_TRUE(dialog->Check(kMspCheckRemember)->isChecked());
    dialog->Check(kMspCheckRemember)->click();
    dialog->accept();
  });
  ASSERT_TRUE(EditMspDefaultMappings(context_));
  EXPECT_EQ(profile_->GetProfileInt(kMspMappingsSection, "ShowMappingDlg", 1), 0);
  MspImportMappings mappings;
  EXPECT_TRUE(AskMspImportMappings(context_, mappings)) << "runs without the dialog";
}

TEST_F(MspMappingsDialogTest, TheServerDefaultsOpenOnTheServerSectionAndMap) {
  profile_->WriteProfileInt("MicrosoftServer", "CostMin", 80);
  auto qtPrompt = std::make_shared<QtPrompt>();
  RegisterExchangeDialogs(*qtPrompt, context_);
  context_.SetPrompt(qtPrompt);
  QTimer::singleShot(50, [] {
    auto* dialog = dynamic_cast<CMSPImportMappings*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->List(kMspListCostMin)->currentText(), "Number1") << "the server map's row 80";
    EXPECT_EQ(dialog->List(kMspListDurMin)->count(), 10);
    dialog->List(kMspListCostMin)->setCurrentIndex(1);
    dialog->accept();
  });
  ASSERT_TRUE(EditMspDefaultMappings(context_, true));
  EXPECT_EQ(profile_->GetProfileInt("MicrosoftServer", "CostMin", 0), 81);
  EXPECT_FALSE(profile_->GetProfileValue(kMspMappingsSection, "CostMin"));
}

TEST_F(MspMappingsDialogTest, TheGeneralPageCarriesTheWorkspaceTemplateIntoTheSettings) {
  CMSPImportMappings dialog(context_, Request());
  // Nothing chosen yet: the default workspace is named.
  EXPECT_EQ(dialog.Workspace()->Label()->text(), "Currently selected - MSP.wkspc");
  EXPECT_TRUE(dialog.Workspace()->SelectButton()->isEnabled());
  EXPECT_EQ(dialog.Pages()->indexOf(dialog.Workspace()->parentWidget()), 0);

  const std::filesystem::path chosen = home_.path() / "Site.WkSpc";
  std::ofstream(chosen) << "x";
  dialog.Workspace()->SetPath(chosen);
  EXPECT_EQ(dialog.Workspace()->Label()->text(), "Currently selected - Site.WkSpc");
  std::vector<std::string> rows;
  ASSERT_TRUE(LoadMspDataMap(SourceTreePath("resources") / kMspDataMapFileName, rows));
  MspMappingsChoice choice;
  choice.lists = BuildMspMappingLists(rows);
  ASSERT_FALSE(TakeMspMappingsAnswer(dialog.Answer(), choice));
  EXPECT_EQ(choice.settings.workspace, chosen.string());
  EXPECT_EQ(DeriveMspImportMappings(choice.settings, rows).workspace, chosen.string());
}

}  // namespace
}  // namespace quel
