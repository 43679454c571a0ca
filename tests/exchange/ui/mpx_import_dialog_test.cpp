// "MPX Planning Units" offscreen: it opens on days, hours give 24 sub-units
// a day, and Cancel imports nothing.
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/app/choice_prompt.h"
#include "core/application_context.h"
#include "exchange/mpx/mpx_import_driver.h"
#include "exchange/ui/exchange_dialogs.h"
#include "exchange/ui/mpx_import_dialog.h"
#include "platform/ui/qt_prompt.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

class MpxImportDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }
  // Answers whichever dialog comes up with the unit button `unit` and OK
  // (-1: Cancel), then asks the import's question through the Qt prompt.
  int AskWith(int unit) {
    auto prompt = std::make_shared<QtPrompt>();
    RegisterExchangeDialogs(*prompt, context);
    context.SetPrompt(prompt);
    QTimer::singleShot(50, [unit] {
      auto* dialog = dynamic_cast<CMpxImportDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      if (unit < 0) {
        dialog->reject();
        return;
      }
      dialog->Units()->button(unit)->click();
      dialog->accept();
    });
    return AskMpxPlanningUnits(context);
  }
  ApplicationContext context;
};

TEST_F(MpxImportDialogTest, OpensOnDay) {
  CMpxImportDlg dialog(context, MakeMpxPlanningUnitsRequest());
  EXPECT_EQ(dialog.windowTitle(), "MPX Planning Units");
  ASSERT_EQ(dialog.Units()->buttons().size(), 2);
  EXPECT_EQ(dialog.Units()->button(0)->text(), "&Day");
  EXPECT_EQ(dialog.Units()->checkedId(), 0);
  EXPECT_NE(dialog.findChild<QPushButton*>(QString(), Qt::FindChildrenRecursively), nullptr);
}

TEST_F(MpxImportDialogTest, HourGivesTwentyFourSubUnitsADay) {
  EXPECT_EQ(AskWith(1), 24);
  EXPECT_EQ(AskWith(0), 1);
}

TEST_F(MpxImportDialogTest, CancelIsAnsweredAsCancel) {
  auto prompt = std::make_shared<QtPrompt>();
  RegisterExchangeDialogs(*prompt, context);
  QTimer::singleShot(50, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  EXPECT_EQ(prompt->AskChoice(MakeMpxPlanningUnitsRequest()).result, kChoicePromptCancel);
}

}  // namespace
}  // namespace quel
