// "Microsoft Project Import Mappings" offscreen: its four pages, the lists
// a cleared box disables, and OK refused with the page of the fault in front.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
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
#include "exchange/ui/msp_user_fields_page.h"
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

// A project file import through Microsoft Project: the elapsed mark, the
// task ID prefix, the master project's unique-ID storage and the "User
// Defined Fields" page.
class MspFileImportMappingsDialogTest : public MspMappingsDialogTest {
 protected:
  class RenamedText3 final : public IMspCustomFieldNames {
   public:
    std::string CustomFieldName(long constant) const override { return constant == 188743737 ? "Risk Owner" : ""; }
  };

  MspMappingsChoice FileChoice(bool master, std::vector<long> stored = {}) {
    std::vector<std::string> rows;
    EXPECT_TRUE(LoadMspDataMap(SourceTreePath("resources") / kMspDataMapFileName, rows));
    MspMappingsChoice choice;
    choice.scope = {false, true};
    choice.lists = BuildMspMappingLists(rows);
    choice.masterProject = master;
    const RenamedText3 names;
    choice.candidates = CollectMspUserFieldCandidates(&names);
    choice.chosenUserFields = PreselectMspUserFields(stored, choice.candidates);
    return choice;
  }
  static std::vector<std::string> Texts(const QListWidget& list) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.count(); ++row) texts.push_back(list.item(row)->text().toStdString());
    return texts;
  }
  static int SelectedCount(const QListWidget& list) { return static_cast<int>(list.selectedItems().size()); }
};

TEST_F(MspFileImportMappingsDialogTest, AFileImportAddsItsControlsAndTheUserFieldsPage) {
  CMSPImportMappings dialog(context_, MakeMspMappingsRequest(FileChoice(false)));
  ASSERT_EQ(dialog.Pages()->count(), 5);
  EXPECT_EQ(dialog.Pages()->tabText(4), "User Defined Fields");
  ASSERT_NE(dialog.ElapsedChar(), nullptr);
  EXPECT_EQ(dialog.ElapsedChar()->text(), "e");
  EXPECT_EQ(dialog.ElapsedGroup()->title(), "Elapsed duration");
  EXPECT_EQ(dialog.Check(kMspCheckProjectPrefix)->text(), "Prefix Task ID with project name");
  EXPECT_FALSE(dialog.Check(kMspCheckProjectPrefix)->isHidden());
  EXPECT_TRUE(dialog.Check(kMspCheckProjectPrefix)->isEnabled());
  EXPECT_TRUE(dialog.UniqueIdGroup()->isHidden()) << "not a master project";
  const QListWidget& available = *dialog.UserFields()->Available();
  ASSERT_EQ(available.count(), 130);
  EXPECT_EQ(available.item(0)->text(), "(Risk Owner) Text3");
  EXPECT_EQ(available.item(1)->text(), "Cost1");
  EXPECT_TRUE(available.item(0)->isSelected());
  EXPECT_EQ(dialog.UserFields()->Selected()->count(), 0);
}

TEST_F(MspFileImportMappingsDialogTest, OutsideAFileImportTheFileControlsAreAbsent) {
  CMSPImportMappings dialog(context_, Request());
  EXPECT_EQ(dialog.Pages()->count(), 4);
  EXPECT_EQ(dialog.ElapsedChar(), nullptr);
  EXPECT_EQ(dialog.UniqueIdStorage(), nullptr);
  EXPECT_TRUE(dialog.Check(kMspCheckProjectPrefix)->isHidden());
  EXPECT_EQ(dialog.Answer().checks.size(), 5u) << "the answer carries the request's checks only";
}

TEST_F(MspFileImportMappingsDialogTest, AMasterProjectAlwaysPrefixesTaskIdsAndKeepsUniqueIdsInAField) {
  MspMappingsChoice choice = FileChoice(true);
  choice.settings.uniqueIdAsTaskName = 1;
  CMSPImportMappings dialog(context_, MakeMspMappingsRequest(choice));
  QButtonGroup* ids = dialog.Group(kMspGroupTaskIds);
  EXPECT_EQ(ids->checkedId(), 0);
  EXPECT_FALSE(ids->button(1)->isEnabled());
  EXPECT_TRUE(dialog.Check(kMspCheckProjectPrefix)->isChecked());
  EXPECT_FALSE(dialog.Check(kMspCheckProjectPrefix)->isEnabled());
  EXPECT_FALSE(dialog.UniqueIdGroup()->isHidden());
  EXPECT_EQ(dialog.UniqueIdGroup()->title(), "Storage for Unique ID");
  EXPECT_EQ(dialog.UniqueIdStorage()->currentText(), "Number5") << "row 84 of the shipped map";

  dialog.UniqueIdStorage()->setCurrentIndex(0);
  ASSERT_FALSE(TakeMspMappingsAnswer(dialog.Answer(), choice));
  EXPECT_EQ(choice.settings.projectPrefix, 1);
  EXPECT_EQ(choice.settings.uniqueIdAsTaskName, 0);
  EXPECT_EQ(choice.settings.uniqueId, choice.lists[kMspListProbExist][1].row);
}

TEST_F(MspFileImportMappingsDialogTest, MovesKeepTheEntriesAndTheirOrder) {
  CMSPImportMappings dialog(context_, MakeMspMappingsRequest(FileChoice(false)));
  MspUserFieldsPage& page = *dialog.UserFields();
  QListWidget& available = *page.Available();
  const std::vector<std::string> first = Texts(available);
  available.clearSelection();
  for (int row : {5, 2, 9}) available.item(row)->setSelected(true);
  QTest::mouseClick(page.Button(0), Qt::LeftButton);
  EXPECT_EQ(Texts(*page.Selected()), (std::vector<std::string>{first[2], first[5], first[9]}));
  EXPECT_EQ(available.count(), 127);
  EXPECT_EQ(page.Chosen(), (std::vector<int>{2, 5, 9}));

  // Back to the left: into the first order, not at the end.
  page.Selected()->item(1)->setSelected(true);
  QTest::mouseClick(page.Button(1), Qt::LeftButton);
  EXPECT_EQ(page.Chosen(), (std::vector<int>{2, 9}));
  EXPECT_EQ(available.item(4)->text().toStdString(), first[5]);

  QTest::mouseClick(page.Button(2), Qt::LeftButton);
  EXPECT_EQ(available.count(), 0);
  EXPECT_EQ(page.Selected()->count(), 130);
  QTest::mouseClick(page.Button(3), Qt::LeftButton);
  EXPECT_EQ(Texts(available), first);
  EXPECT_EQ(page.Selected()->count(), 0);
  EXPECT_EQ(SelectedCount(available), 0);
}

TEST_F(MspFileImportMappingsDialogTest, StoredFieldsOpenChosenAndOkGivesEachOnce) {
  // Cost1 is the first plain entry; Text1 comes later in the list.
  MspMappingsChoice choice = FileChoice(false, {188743731, 188743786, 188743731, 4});
  CMSPImportMappings dialog(context_, MakeMspMappingsRequest(choice));
  dialog.show();
  EXPECT_EQ(Texts(*dialog.UserFields()->Selected()), (std::vector<std::string>{"Text1", "Cost1"}));
  EXPECT_EQ(dialog.UserFields()->Available()->item(1)->text(), "Cost2");

  dialog.HoursPerDay()->setText("0");
  ClickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  dialog.HoursPerDay()->setText("7.5");
  dialog.ElapsedChar()->setText("x");
  ClickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_FALSE(TakeMspMappingsAnswer(dialog.Answer(), choice));
  EXPECT_EQ(choice.chosenUserFields, (std::vector<long>{188743731, 188743786}));
  EXPECT_EQ(choice.settings.elapsedChar, "x");
  EXPECT_EQ(choice.hoursPerDayText, "7.5");
}

TEST_F(MspFileImportMappingsDialogTest, EscapeDoesNothingOnTheUserFieldsPage) {
  CMSPImportMappings dialog(context_, MakeMspMappingsRequest(FileChoice(false)));
  dialog.show();
  dialog.Pages()->setCurrentIndex(4);
  QTest::keyClick(dialog.UserFields()->Available(), Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  dialog.Pages()->setCurrentIndex(1);
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace quel
