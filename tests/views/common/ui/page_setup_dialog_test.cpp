// The Page Setup dialog and the Printer dialog driven as a user drives
// them: the tabs a kind gets, typed scaling values and margins, the paper
// the printer lacks, and a printer chosen at once.
#include "views/common/ui/printing/page_setup_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

#include "document/print/page_setup.h"
#include "document/print/print_flow.h"
#include "document/print/print_options.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"
#include "views/common/ui/printing/printer_select_dialog.h"
#include "views/common/ui/printing/quel_print_dialog.h"

namespace quel {
namespace {

// A printer that knows Letter and A4 and nothing else. It records help topics, paper reads and
// selections, so a test can tell what a dialog asked of it.
class PaperPrintHost final : public IPrintDialogHost {
 public:
  std::string PrinterName() const override { return "Office"; }
  std::string PrinterPort() const override { return "lpt1"; }
  void SelectPrinter(QWidget*) override { ++selections; }
  PrinterPaperTable PrinterPapers() const override {
    // The counter is mutable because this query is const; the miniature test uses it to prove that
    // painting asks for no papers.
    ++reads;
    return table;
  }
  bool AskOutputFile(QWidget*, std::string&) override { return false; }
  // Writes straight into the dialog's setup. The three values differ from what the load test
  // starts with or expects by default, so each can be traced to its widget.
  bool LoadPageSetup(QWidget*, CPageSetup& setup) override {
    setup.paperSize = 8;  // A3, which this printer lacks
    setup.scalingMode = CPageSetup::kScalePercent;
    setup.leftMargin = 33;
    return true;
  }

  void ShowHelp(const char* topic) override { helpTopics.emplace_back(topic); }

  // Sizes are in tenths of a millimetre: 2159 is 215.9 mm. The closing 1 is the paper number the
  // dialogs fall back to, here Letter.
  PrinterPaperTable table{{{1, 2159, 2794, "Letter"}, {CPageSetup::kPaperA4, 2100, 2970, "A4"}}, 1};
  std::vector<std::string> helpTopics;
  mutable int reads = 0;
  int selections = 0;
};

class PageSetupDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }

  // Focus changes need an active window, so tests that type call this first. A failed ASSERT
  // leaves this helper, not the test that called it.
  static void Show(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  // Types into a field and leaves it for `next`.
  static void TypeAndLeave(QLineEdit* edit, const char* text, QWidget* next) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Moving the focus away is what makes the dialog take the typed value; the events are then
    // processed so that messages and corrected texts are in place before the checks.
    next->setFocus();
    QApplication::processEvents();
  }

  PaperPrintHost host;
  ScriptedPrompt prompt;
};

// The kind decides the caption, the scaling choices and the fifth tab. A resource graph can be
// fitted to pages wide but not tall.
TEST_F(PageSetupDialogTest, CaptionAndScalingFollowTheKind) {
  CPageSetupResGraph graph;
  graph.pageSetupKind = kPageSetupResGraph;
  CPageSetupDlg graphDialog(graph, host, prompt);
  EXPECT_EQ(graphDialog.windowTitle(), QStringLiteral("Current View (Resource Graph) Page Setup"));
  EXPECT_TRUE(graphDialog.ScalingRadio(CPageSetup::kFitPagesWide)->isEnabled());
  EXPECT_FALSE(graphDialog.ScalingRadio(CPageSetup::kFitPagesTall)->isEnabled());
  EXPECT_FALSE(graphDialog.ScalingEdit(CPageSetup::kFitPagesTall)->isEnabled());

  // A setup with no kind set leaves the brackets in the caption empty and has every scaling radio
  // disabled.
  CPageSetup none;
  CPageSetupDlg noneDialog(none, host, prompt);
  EXPECT_EQ(noneDialog.windowTitle(), QStringLiteral("Current View () Page Setup"));
  for (int mode = 0; mode < 3; ++mode) EXPECT_FALSE(noneDialog.ScalingRadio(mode)->isEnabled()) << mode;
  EXPECT_EQ(noneDialog.Tabs()->tabText(0), QStringLiteral("Page"));
  EXPECT_EQ(noneDialog.Tabs()->tabText(1), QStringLiteral("Margins"));
  EXPECT_EQ(noneDialog.Tabs()->tabText(2), QStringLiteral("Header"));
  EXPECT_EQ(noneDialog.Tabs()->tabText(3), QStringLiteral("Footer"));
  EXPECT_EQ(graphDialog.Tabs()->tabText(4), QStringLiteral("Resource Graph Options"));
  // A graph window prints on one page: its Page tab offers no scaling.
  CPageSetup tornado;
  tornado.pageSetupKind = kPageSetupTornado;
  CPageSetupDlg tornadoDialog(tornado, host, prompt);
  EXPECT_EQ(tornadoDialog.windowTitle(), QStringLiteral("Current View (Tornado Chart) Page Setup"));
  for (int mode = 0; mode < 3; ++mode) {
    EXPECT_FALSE(tornadoDialog.ScalingRadio(mode)->isEnabled()) << mode;
    EXPECT_FALSE(tornadoDialog.ScalingEdit(mode)->isEnabled()) << mode;
  }
  CPageSetupPERT pert;
  // PERT has the four common tabs and no options tab of its own. The temporary dialog lives until
  // the end of the full expression, so its tabs can still be read.
  EXPECT_EQ(CPageSetupDlg(pert, host, prompt).Tabs()->count(), 4);
  CPageSetupBarchart barchart;
  EXPECT_EQ(CPageSetupDlg(barchart, host, prompt).Tabs()->tabText(4), QStringLiteral("Gantt Chart Options"));
}

TEST_F(PageSetupDialogTest, HelpOpensEachDialogsOwnTopicAndLeavesTheDialogOpen) {
  CPageSetupPERT pert;
  CPageSetupDlg setupDialog(pert, host, prompt);
  Show(setupDialog);
  setupDialog.HelpButton()->click();
  EXPECT_TRUE(setupDialog.isVisible());
  PrintOptions options;
  CQuelPrintDlg printDialog(options, pert, host, prompt);
  printDialog.HelpButton()->click();
  // Comparing the whole list checks the order too, and that neither click asked for help twice.
  EXPECT_EQ(host.helpTopics, (std::vector<std::string>{"dlgf_PageSetup.html", "dlgf_Print.html"}));
}

TEST_F(PageSetupDialogTest, TheTimeRangeRadiosSetTheRangeAndEnableTheDates) {
  CPageSetupResSheet sheet;
  sheet.pageSetupKind = kPageSetupResSheet;
  CPageSetupDlg dialog(sheet, host, prompt);
  EXPECT_EQ(dialog.Tabs()->tabText(4), QStringLiteral("Resource Sheet Options"));
  EXPECT_TRUE(dialog.TimeRangeRadio(0)->isChecked());
  EXPECT_FALSE(dialog.RangeEdit(0)->isEnabled());
  // A click changes the sheet at once, without OK. The date fields are enabled for the date range,
  // radio 2, and disabled again for the filtered tasks, radio 1.
  dialog.TimeRangeRadio(2)->click();
  EXPECT_EQ(sheet.timeRange, CPageSetupTimeRange::kDateRange);
  EXPECT_TRUE(dialog.RangeEdit(0)->isEnabled());
  EXPECT_TRUE(dialog.RangeEdit(1)->isEnabled());
  dialog.TimeRangeRadio(1)->click();
  EXPECT_EQ(sheet.timeRange, CPageSetupTimeRange::kFilteredTasks);
  EXPECT_FALSE(dialog.RangeEdit(1)->isEnabled());
}

TEST_F(PageSetupDialogTest, ScalingValuesBelowOneAreRefusedAndLargeOnesClamped) {
  CPageSetupPERT setup;
  setup.pageSetupKind = kPageSetupPert;
  setup.pagesWide = 3;
  CPageSetupDlg dialog(setup, host, prompt);
  Show(dialog);
  QLineEdit* wide = dialog.ScalingEdit(CPageSetup::kFitPagesWide);
  // A refused value leaves the stored 3 alone, shows one message and puts the focus back in the
  // field with its text selected, ready to be retyped.
  TypeAndLeave(wide, "0", dialog.OkButton());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "Value cannot be less than 1.");
  EXPECT_EQ(setup.pagesWide, 3);
  EXPECT_EQ(QApplication::focusWidget(), wide);
  EXPECT_EQ(wide->selectedText(), wide->text());

  // Too large a value is corrected without a refusal: 250 becomes 99 both in the setup and in the
  // field.
  TypeAndLeave(wide, "250", dialog.OkButton());
  EXPECT_EQ(setup.pagesWide, 99);
  EXPECT_EQ(wide->text(), QStringLiteral("99"));
}

TEST_F(PageSetupDialogTest, LeavingForCancelShowsNoMessage) {
  CPageSetupPERT setup;
  setup.pageSetupKind = kPageSetupPert;
  setup.scalingMode = CPageSetup::kScalePercent;
  CPageSetupDlg dialog(setup, host, prompt);
  Show(dialog);
  QLineEdit* percent = dialog.ScalingEdit(CPageSetup::kScalePercent);
  percent->setFocus();
  percent->selectAll();
  QTest::keyClicks(percent, "0");
  // A mouse click, unlike click(), can take the focus from the field, so the bad 0 is really being
  // left. Cancel must win over the check: no message, and the percentage stays at 100.
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_EQ(dialog.result(), kPrintFlowCancel);
  EXPECT_EQ(setup.scalePercent, 100);
}

TEST_F(PageSetupDialogTest, MarginsThatLeaveNoBodyAreRefusedAndTheOldValueStays) {
  CPageSetupPERT setup;
  setup.orientation = CPageSetup::kPortrait;
  setup.paperSize = CPageSetup::kPaperA4;
  CPageSetupDlg dialog(setup, host, prompt);
  Show(dialog);
  // A field on a hidden tab cannot take the focus, so the Margins tab is brought up first.
  dialog.Tabs()->setCurrentIndex(1);
  QLineEdit* left = dialog.MarginEdit(0);
  TypeAndLeave(left, "25", dialog.MarginEdit(1));
  EXPECT_EQ(setup.leftMargin, 25);
  // A4 upright is 210 mm wide, and 25 + 190 = 215 leaves no body. The right margin goes back to 10
  // in the setup and in the field.
  TypeAndLeave(dialog.MarginEdit(1), "190", left);
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(setup.rightMargin, 10);
  EXPECT_EQ(dialog.MarginEdit(1)->text(), QStringLiteral("10"));
  // A negative margin is refused as well, and the left margin keeps the 25 accepted earlier.
  TypeAndLeave(left, "-1", dialog.MarginEdit(2));
  EXPECT_EQ(prompt.Shown().size(), 2u);
  EXPECT_EQ(setup.leftMargin, 25);
}

TEST_F(PageSetupDialogTest, APaperThePrinterLacksFallsBackToItsDefault) {
  CPageSetupPERT setup;
  setup.paperSize = 8;  // A3
  CPageSetupDlg dialog(setup, host, prompt);
  // The check runs while the dialog is being built: the message is there before anything is shown
  // or clicked, and the setup has already changed from 8 to 1.
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_NE(prompt.Shown()[0].text.find("not supported"), std::string::npos);
  EXPECT_EQ(setup.paperSize, 1);
  EXPECT_EQ(dialog.PaperBox()->currentText(), QStringLiteral("Letter"));
}

TEST_F(PageSetupDialogTest, LoadingASetupForAPaperThePrinterLacksTakesItsDefault) {
  CPageSetupPERT setup;
  setup.pageSetupKind = kPageSetupPert;
  setup.paperSize = CPageSetup::kPaperA4;
  CPageSetupDlg dialog(setup, host, prompt);
  // A4 is in the table, so opening is silent and the one message counted below must come from the
  // load.
  ASSERT_TRUE(prompt.Shown().empty());
  dialog.LoadButton()->click();
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(setup.paperSize, 1);
  EXPECT_EQ(dialog.PaperBox()->currentText(), QStringLiteral("Letter"));
  // The other loaded values must reach the widgets even though the paper was replaced.
  EXPECT_TRUE(dialog.ScalingRadio(CPageSetup::kScalePercent)->isChecked());
  EXPECT_TRUE(dialog.ScalingEdit(CPageSetup::kScalePercent)->isEnabled());
  EXPECT_EQ(dialog.MarginEdit(0)->text(), QStringLiteral("33"));
}

TEST_F(PageSetupDialogTest, PaintingTheMiniatureShowsTheCountedPagesAndQueriesNoPrinter) {
  CPageSetupPERT setup;
  setup.pageSetupKind = kPageSetupPert;
  setup.paperSize = CPageSetup::kPaperA4;
  setup.pagesTall = 7;
  CPageSetupDlg dialog(setup, host, prompt);
  Show(dialog);
  // Taken after the dialog is up, so that reads made while opening it do not count.
  const int reads = host.reads;
  // repaint() paints at once, without waiting for the event loop; doing it twice would show a read
  // made per paint.
  dialog.Miniature()->repaint();
  dialog.Miniature()->repaint();
  // Without a page counter a printout is one page down.
  EXPECT_EQ(setup.pagesTall, 1);
  EXPECT_EQ(dialog.ScalingEdit(CPageSetup::kFitPagesTall)->text(), QStringLiteral("1"));
  EXPECT_EQ(host.reads, reads);
}

TEST_F(PageSetupDialogTest, ButtonsEndWithTheirSteps) {
  const struct {
    int which;
    int step;
  } cases[] = {{0, kPrintFlowOk}, {1, kPrintFlowCancel}, {2, kPrintFlowPrintDialog}, {3, kPrintFlowPreview}};
  // Each case gets a fresh dialog, since a click ends it with a result. The number in a case is an
  // index into the buttons array, so the two orders must agree.
  for (const auto& c : cases) {
    CPageSetupPERT setup;
    CPageSetupDlg dialog(setup, host, prompt);
    QPushButton* buttons[] = {dialog.OkButton(), dialog.CancelButton(), dialog.PrintButton(), dialog.PreviewButton()};
    buttons[c.which]->click();
    EXPECT_EQ(dialog.result(), c.step);
  }
}

TEST_F(PageSetupDialogTest, PrinterDialogMakesAChoiceCurrentAtOnce) {
  std::string name = "Office";
  std::string port = "lpt1";
  // The dialog writes the choice into the caller's name and port while it is still open, as the
  // checks after the second Select show.
  CPrinterSelect dialog({{"Office", "lpt1"}, {"PDF", "FILE:"}}, name, port);
  EXPECT_EQ(dialog.List()->item(1)->text(), QStringLiteral("PDF  on  FILE:"));
  EXPECT_EQ(dialog.List()->currentRow(), 0);
  EXPECT_EQ(dialog.CloseButton()->text(), QStringLiteral("Cancel"));
  dialog.SelectButton()->click();
  EXPECT_EQ(dialog.CloseButton()->text(), QStringLiteral("Cancel")) << "the current printer again changes nothing";
  dialog.List()->setCurrentRow(1);
  dialog.SelectButton()->click();
  EXPECT_EQ(name, "PDF");
  EXPECT_EQ(port, "FILE:");
  EXPECT_EQ(dialog.Selected()->text(), QStringLiteral("PDF  on  FILE:"));
  // Once another printer has been made current the button reads Close, because the choice has
  // already taken effect.
  EXPECT_EQ(dialog.CloseButton()->text(), QStringLiteral("Close"));
}

}  // namespace
}  // namespace quel
