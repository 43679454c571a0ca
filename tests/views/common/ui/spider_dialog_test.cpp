// The Logic View Settings dialog offscreen: the switch enables the other
// controls ("Show parent tasks" only for a Gantt view), a count the spin
// button reaches past 99 is refused at OK, and the only Gantt or PERT view
// of a plan made a logic view hears message 6792 but keeps the setting.
#include "views/common/ui/spider_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "platform/ui/colour_picker.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/barchart/view_barchart.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

// Works CSpiderDlg through its controls and compares its values before and after OK. A test fills
// values, calls LoadValues to bring them into the controls, shows the dialog, clicks, and then
// reads result() and values. The views a test constructs on plan_ matter even when it never calls
// them, because OK warns when the plan has no other view to follow. The prompt of the document
// context records the messages, and Messages() reads them from there.
class SpiderDialogTest : public testing::Test {
 protected:
  SpiderDialogTest() : plan_(context_.MakeNewPlan()) { TestApp(); }

  // A failed ASSERT_NE returns from this helper only; the calling test goes on.
  static void ClickOk(CSpiderDlg& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }
  // Gives the texts recorded so far in this test, so after two clicks on OK it covers both.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : context_.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

TEST_F(SpiderDialogTest, TheSwitchEnablesTheControlsAndShowParentsOnlyForAGanttView) {
  struct Case {
    char kind;
    bool parentsEnabled;
  };
  for (const Case& c : {Case{kLogicViewKindGantt, true}, Case{kLogicViewKindPert, false}}) {
    CSpiderDlg dialog(*plan_);
    dialog.values.viewKind = c.kind;
    dialog.LoadValues();
    dialog.show();
    EXPECT_FALSE(dialog.Backward()->isEnabled()) << c.kind;
    EXPECT_FALSE(dialog.Option(kLogicTrackSelf)->isEnabled()) << c.kind;
    EXPECT_FALSE(dialog.Highlighter()->isEnabled()) << c.kind;
    EXPECT_FALSE(dialog.ShowParents()->isEnabled()) << c.kind;
    // The click lands near the left edge, at half height, where the tick is. In the middle of a
    // wide check box it could fall on empty space and change nothing.
    QTest::mouseClick(dialog.LogicSwitch(), Qt::LeftButton, {}, QPoint(4, dialog.LogicSwitch()->height() / 2));
    ASSERT_TRUE(dialog.LogicSwitch()->isChecked()) << c.kind;
    EXPECT_TRUE(dialog.Backward()->isEnabled()) << c.kind;
    EXPECT_TRUE(dialog.Forward()->isEnabled()) << c.kind;
    EXPECT_TRUE(dialog.Option(kLogicPredThenSucc)->isEnabled()) << c.kind;
    EXPECT_TRUE(dialog.Highlighter()->isEnabled()) << c.kind;
    EXPECT_EQ(dialog.ShowParents()->isEnabled(), c.parentsEnabled) << c.kind;
  }
}

TEST_F(SpiderDialogTest, ACountOfOneHundredIsRefusedAtOkAndTheDialogStaysOpen) {
  CViewBarchart gantt(plan_.get());
  CViewPERT pert(plan_.get());
  CSpiderDlg dialog(*plan_);
  dialog.values.logicView = true;
  dialog.LoadValues();
  dialog.show();
  dialog.Forward()->setFocus();
  dialog.Forward()->setValue(99);
  // The spin box itself goes past 99, so one step up from 99 gives 100 and leaves the refusal to
  // the check at OK.
  QTest::keyClick(dialog.Forward(), Qt::Key_Up);
  ASSERT_EQ(dialog.Forward()->value(), 100);
  ClickOk(dialog);
  // QDialog::Rejected is 0 too, so this line alone does not show that the dialog stayed open; the
  // visibility check does.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Please enter an integer between 0 and 99."}));

  // One step down brings 100 back to 99, the highest count that OK takes.
  QTest::keyClick(dialog.Forward(), Qt::Key_Down);
  dialog.Backward()->setValue(3);
  ClickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.values.forwardLevels, 99);
  EXPECT_EQ(dialog.values.backwardLevels, 3);
  // Two views to follow: no warning.
  EXPECT_EQ(Messages().size(), 1U);
}

TEST_F(SpiderDialogTest, TheOnlyViewMadeALogicViewHearsWhyButKeepsTheSetting) {
  CViewBarchart only(plan_.get());
  CSpiderDlg dialog(*plan_);
  dialog.LoadValues();
  dialog.show();
  dialog.LogicSwitch()->setChecked(true);
  ClickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.values.logicView);
  const std::vector<std::string> shown = Messages();
  ASSERT_EQ(shown.size(), 1U);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
  // when the text begins with these words, npos otherwise.
  EXPECT_EQ(shown[0].rfind("You have made this view a Logic View, but there are no other windows open", 0), 0U)
      << shown[0];
}

TEST_F(SpiderDialogTest, ValuesGoInAndComeBackOnOk) {
  CViewBarchart gantt(plan_.get());
  CViewPERT pert(plan_.get());
  CSpiderDlg dialog(*plan_);
  dialog.values.logicView = true;
  dialog.values.backwardLevels = 250;  // a stored count out of range
  // Neighbouring switches differ, so one loaded into the box beside its own would show.
  dialog.values.options = {true, false, true, false};
  dialog.values.highlighter = MakeRgb(1, 2, 3);
  dialog.LoadValues();
  dialog.show();
  // The stored 250 is cut to 99 in the spin box, and OK writes the 99 back, as the last check of
  // this test confirms.
  EXPECT_EQ(dialog.Backward()->value(), 99);
  EXPECT_TRUE(dialog.Option(kLogicAlignHorizontally)->isChecked());
  EXPECT_FALSE(dialog.Option(kLogicTrackSelf)->isChecked());
  QTest::mouseClick(dialog.Option(kLogicTrackSelf), Qt::LeftButton, {},
                    QPoint(4, dialog.Option(kLogicTrackSelf)->height() / 2));
  ClickOk(dialog);
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.values.options[kLogicTrackSelf]);
  EXPECT_EQ(dialog.values.highlighter, MakeRgb(1, 2, 3));
  EXPECT_EQ(dialog.values.backwardLevels, 99);
}

}  // namespace
}  // namespace quel
