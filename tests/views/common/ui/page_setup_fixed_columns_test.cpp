// The Gantt Chart Options tab's "Print first N columns on all pages": what a
// typed count stores, and a count outside 0-20 refused before the time
// range or the dialog's end is taken.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <string>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/print/page_setup.h"
#include "document/print/print_flow.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"
#include "views/common/ui/printing/page_setup_dialog.h"
#include "views/common/ui/printing/quel_print_dialog.h"

namespace quel {
namespace {

// Runs the real page setup dialog with simulated keys and clicks, then reads the outcome from the
// setup object the dialog writes into. The printer host answers with constants, so the results
// depend on no installed printer, and the scripted prompt records the messages the dialog shows.
// Setup, host and prompt live in the fixture while the dialogs are locals of the tests, so what a
// dialog refers to outlives it. Tests that type first make the window active and open the last
// tab, because the edit reacts to losing the focus.
class FixedColumnsPrintHost final : public IPrintDialogHost {
 public:
  std::string PrinterName() const override { return "Office"; }
  std::string PrinterPort() const override { return "lpt1"; }
  void SelectPrinter(QWidget*) override {}
  PrinterPaperTable PrinterPapers() const override { return {{{CPageSetup::kPaperA4, 2100, 2970, "A4"}}, 9}; }
  bool AskOutputFile(QWidget*, std::string&) override { return false; }
  bool LoadPageSetup(QWidget*, CPageSetup&) override { return false; }
};

class PageSetupFixedColumnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    setup.pageSetupKind = kPageSetupBarchart;
    setup.fixedColumns = 3;
  }
  // Keyboard focus only moves properly in an active window, and TypeAndLeave depends on the edit
  // gaining and losing it.
  void Show(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  static void TypeAndLeave(QLineEdit* edit, const char* text, QWidget* next) {
    edit->setFocus();
    // With the old text selected the keys replace it: "5" typed over "3" gives 5, not 35 or 53.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Taking the focus away ends the edit and triggers the store or the refusal; the turn of the
    // event loop then delivers what is still queued before the caller checks.
    next->setFocus();
    QApplication::processEvents();
  }

  CPageSetupBarchart setup;
  FixedColumnsPrintHost host;
  ScriptedPrompt prompt;
};

TEST_F(PageSetupFixedColumnsTest, OnlyTheGanttChartHasTheEditAndItShowsTheCount) {
  CPageSetupDlg dialog(setup, host, prompt);
  ASSERT_NE(dialog.FixedColumnsEdit(), nullptr);
  EXPECT_EQ(dialog.FixedColumnsEdit()->text(), QStringLiteral("3"));
  EXPECT_EQ(dialog.Tabs()->tabText(dialog.Tabs()->count() - 1), QStringLiteral("Gantt Chart Options"));
  CPageSetupResSheet sheet;
  CPageSetupDlg sheetDialog(sheet, host, prompt);
  // A setup of another kind yields a null pointer, not a hidden edit.
  EXPECT_EQ(sheetDialog.FixedColumnsEdit(), nullptr);
}

TEST_F(PageSetupFixedColumnsTest, ATypedCountIsStoredWhenTheEditIsLeft) {
  CPageSetupDlg dialog(setup, host, prompt);
  Show(dialog);
  dialog.Tabs()->setCurrentIndex(dialog.Tabs()->count() - 1);  // the options tab comes last
  TypeAndLeave(dialog.FixedColumnsEdit(), "5", dialog.TimeRangeRadio(0));
  EXPECT_EQ(setup.fixedColumns, 5);
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), kPrintFlowOk);
  EXPECT_TRUE(prompt.Shown().empty());
}

TEST_F(PageSetupFixedColumnsTest, ACountOutsideTheRangeKeepsTheTimeRangeAndTheDialogOpen) {
  CPageSetupDlg dialog(setup, host, prompt);
  Show(dialog);
  dialog.Tabs()->setCurrentIndex(dialog.Tabs()->count() - 1);  // the options tab comes last
  TypeAndLeave(dialog.FixedColumnsEdit(), "25", dialog.TimeRangeRadio(0));
  // The edit still holds 25 here, so the click on another time range is turned down: the stored
  // range and the checked button both stay at the whole plan.
  QTest::mouseClick(dialog.TimeRangeRadio(CPageSetupTimeRange::kFilteredTasks), Qt::LeftButton);
  EXPECT_EQ(setup.timeRange, CPageSetupTimeRange::kWholePlan);
  EXPECT_TRUE(dialog.TimeRangeRadio(CPageSetupTimeRange::kWholePlan)->isChecked());
  // Leaving the edit and the refused click together give one message, not two.
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, Format(LoadResString(kStrIntegerRange), 0, 20));

  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible()) << "OK waits for a count in range";
  // The prompt's list is cumulative, so the refused OK adds the second message.
  EXPECT_EQ(prompt.Shown().size(), 2u);
  // 20 is the upper limit and belongs to the range, so this OK goes through.
  TypeAndLeave(dialog.FixedColumnsEdit(), "20", dialog.TimeRangeRadio(0));
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), kPrintFlowOk);
  EXPECT_EQ(setup.fixedColumns, 20);
}

}  // namespace
}  // namespace quel
