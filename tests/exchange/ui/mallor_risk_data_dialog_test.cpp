// "Import Mallor Risk data" offscreen: its three pages, the cost lists the
// radio buttons enable, and OK refused with the page of the fault in front.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "core/application_context.h"
#include "exchange/olderplanner/mallor_records.h"
#include "exchange/olderplanner/mallor_risk_choice.h"
#include "exchange/ui/mallor_risk_data_dialog.h"
#include "platform/profile/profile.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

// Runs the dialog on a small made-up set of codes and data items. Messages go to a scripted
// prompt, which records them for the test instead of waiting for a user.
class MallorRiskDataDialogTest : public ::testing::Test {
 protected:
  MallorRiskDataDialogTest()
      : prompt_(std::make_shared<ScriptedPrompt>()),
        profile_(std::make_shared<Profile>(std::string(kDefaultProfileCompany), "mallor-risk-dialog-tests")) {
    TestApp();
    context_.SetPrompt(prompt_);
    context_.SetProfile(profile_);
    // The dialog can remember choices in the profile. Clearing the section keeps those of an
    // earlier run from changing what is preselected.
    profile_->DeleteSection("Mallor");
  }
  // The request goes through the same steps as an import: the choice is opened from the titles and
  // items, then turned into a request. CMIN comes from a title value and the other three from data
  // items, so a list can offer both kinds.
  ChoicePromptRequest Request() {
    CMallorTTL title;
    title.title = 1;
    title.codeNumber = 3;
    title.value = "CMIN";
    title.description = "Minimum cost";
    MallorCDIList items(3);
    items[0].code = "OPTD";
    items[0].description = "Optimistic";
    items[1].code = "PESS";
    items[1].description = "Pessimistic";
    items[2].code = "CMAX";
    items[2].description = "Maximum cost";
    MallorRiskDataChoice choice;
    OpenMallorRiskData(context_, {title}, items, "ABCD", choice);
    return MakeMallorRiskRequest(choice);
  }
  // The assertion leaves just this helper, not the calling test, which would carry on with the
  // dialog still open.
  static void ClickOk(QDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }
  // A text that is not in the list gives index -1, which clears the choice. The texts passed here
  // must therefore match the entries exactly, in the form "code - description".
  static void Choose(QComboBox& list, const QString& text) { list.setCurrentIndex(list.findText(text)); }

  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_;
  std::shared_ptr<Profile> profile_;
};

TEST_F(MallorRiskDataDialogTest, ThreePagesWithThePreselectedItems) {
  CMallorImportRiskData dialog(context_, Request());
  ASSERT_EQ(dialog.Pages()->count(), 3);
  EXPECT_EQ(dialog.Pages()->tabText(0), "Tasks");
  EXPECT_EQ(dialog.Pages()->tabText(1), "Resources and Costs");
  EXPECT_EQ(dialog.Pages()->tabText(2), "Probabilistic");
  EXPECT_EQ(dialog.windowTitle(), "Import Mallor Risk data");
  // OPTD is found for the optimistic duration without any click. No item here suits the most
  // likely one, so that list stays on its first entry, "<nothing>".
  EXPECT_EQ(dialog.List(kMallorOptimistic)->currentText(), "OPTD - Optimistic");
  EXPECT_EQ(dialog.List(kMallorMostLikely)->currentText(), "<nothing>");
  EXPECT_EQ(dialog.List(kMallorOptimistic)->itemText(0), "<nothing>");
  EXPECT_TRUE(dialog.Remember()->isChecked());
  EXPECT_TRUE(dialog.CreateWbs()->isChecked());
}

TEST_F(MallorRiskDataDialogTest, CostListsFollowTheTriangleRadio) {
  CMallorImportRiskData dialog(context_, Request());
  dialog.show();
  EXPECT_FALSE(dialog.List(kMallorCostMin)->isEnabled());
  // The radio buttons are on the second page, which must be in front for the click to reach them.
  dialog.Pages()->setCurrentIndex(1);
  // Button 1 of the group turns the cost lists on and button 0 turns them off again.
  QTest::mouseClick(dialog.CostMode()->button(1), Qt::LeftButton);
  EXPECT_TRUE(dialog.List(kMallorCostMin)->isEnabled());
  EXPECT_TRUE(dialog.List(kMallorCostType)->isEnabled());
  QTest::mouseClick(dialog.CostMode()->button(0), Qt::LeftButton);
  EXPECT_FALSE(dialog.List(kMallorCostMax)->isEnabled());
}

TEST_F(MallorRiskDataDialogTest, OkWithoutAnOptimisticChoiceStaysOpen) {
  CMallorImportRiskData dialog(context_, Request());
  dialog.show();
  // Takes back the preselected OPTD, so that the optimistic duration is what is missing.
  Choose(*dialog.List(kMallorOptimistic), "<nothing>");
  ClickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  // Exactly one message: the check stops at the first fault instead of listing several.
  ASSERT_EQ(prompt_->Shown().size(), 1u);
  EXPECT_NE(prompt_->Shown()[0].text.find("optimistic duration"), std::string::npos);
  EXPECT_EQ(dialog.Pages()->currentIndex(), 0);
}

TEST_F(MallorRiskDataDialogTest, OnlyAMinimumCostPutsTheCostPageInFront) {
  CMallorImportRiskData dialog(context_, Request());
  dialog.show();
  dialog.Pages()->setCurrentIndex(1);
  QTest::mouseClick(dialog.CostMode()->button(1), Qt::LeftButton);
  Choose(*dialog.List(kMallorCostMin), "CMIN - Minimum cost");
  // Going back to the first page makes the later check meaningful: the cost page can then be in
  // front only because the refused OK brought it there.
  dialog.Pages()->setCurrentIndex(0);
  ClickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Pages()->currentIndex(), 1);
  // The optimistic duration is still preselected, and a most likely duration of "<nothing>" is not
  // refused, so the cost fields are the one complaint.
  ASSERT_EQ(prompt_->Shown().size(), 1u);
  EXPECT_EQ(prompt_->Shown()[0].text, "You must select a field for all of the cost values");
  // All three chosen: accepted, and the answer carries the choices.
  Choose(*dialog.List(kMallorCostMostLikely), "CMAX - Maximum cost");
  Choose(*dialog.List(kMallorCostMax), "CMAX - Maximum cost");
  ClickOk(dialog);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const ChoicePromptAnswer answer = dialog.Answer();
  // The value matches the id of the cost button clicked above.
  EXPECT_EQ(answer.selections.at(kMallorRiskListCount), 1);
}

}  // namespace
}  // namespace quel
