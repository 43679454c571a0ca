// "Scheduling problems" offscreen: sorted task lines, OK refused without an
// option, Escape changing nothing.
#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "exchange/msproject/msp_sanity_checks.h"
#include "exchange/ui/exchange_dialogs.h"
#include "exchange/ui/msp_sanity_dialog.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/ui/qt_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

class MspSanityDialogTest : public ::testing::Test {
 protected:
  MspSanityDialogTest() : prompt_(std::make_shared<ScriptedPrompt>()) {
    TestApp();
    context_.SetPrompt(prompt_);
  }
  static ChoicePromptRequest Request() {
    return MakeMspSanityRequest(kMspSanityDialog1, {{"B - Beta  x", 1}, {"A - Alpha  y", 0}});
  }
  static void ClickOk(QDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_;
};

TEST_F(MspSanityDialogTest, ListsTheTasksSortedWithThreeOptionsAndNoCancel) {
  CMSPSanityDlg dialog(context_, Request());
  EXPECT_EQ(dialog.windowTitle(), "Scheduling problems");
  ASSERT_EQ(dialog.Tasks()->count(), 2);
  EXPECT_EQ(dialog.Tasks()->item(0)->text(), "A - Alpha  y");
  ASSERT_EQ(dialog.Options()->buttons().size(), 3);
  EXPECT_EQ(dialog.Options()->button(2)->text(), "Set the Data Date to the latest actual date");
  EXPECT_EQ(dialog.Options()->checkedId(), -1);
  EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), nullptr);
}

TEST_F(MspSanityDialogTest, OkWithoutAnOptionStaysOpen) {
  CMSPSanityDlg dialog(context_, Request());
  dialog.show();
  ClickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(prompt_->Shown().size(), 1U);
  EXPECT_EQ(prompt_->Shown()[0].text, "Please select an option.");
  QTest::mouseClick(dialog.Options()->button(1), Qt::LeftButton, {}, QPoint(4, dialog.Options()->button(1)->height() / 2));
  ClickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Answer().selections[0], 1);
}

TEST_F(MspSanityDialogTest, EscapeChangesAndWritesNothing) {
  auto plan = std::make_unique<CBrenmoDoc>(context_);
  plan->OnNewDocument();
  SetPlanDataDate(*plan, 100);
  CTask task = plan->GetRecords().GetDefaultTask();
  task.ID = "A";
  task.ActualStart = 105;
  ASSERT_TRUE(plan->AppendTask(task, false));
  auto qtPrompt = std::make_shared<QtPrompt>();
  RegisterExchangeDialogs(*qtPrompt, context_);
  context_.SetPrompt(qtPrompt);
  QTimer::singleShot(50, [] {
    auto* dialog = dynamic_cast<CMSPSanityDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->Options()->button(0)->setChecked(true);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  std::vector<std::string> log;
  RunMspSanityDialogs(context_, *plan, log);
  EXPECT_EQ(plan->GetTask(0)->ActualStart, 105);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace quel
