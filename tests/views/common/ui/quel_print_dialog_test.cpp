// The Print dialog driven as a user drives it: typed page numbers and
// copies, Print To File, and the steps it ends with.
#include "views/common/ui/printing/quel_print_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "document/print/page_setup.h"
#include "document/print/print_flow.h"
#include "document/print/print_options.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

// Fills in the dialog's fields and presses its buttons, then checks three outcomes: the options
// written, the messages shown and the result code that names the next step of printing. The host
// stands in for the printer system; its public fields let a test choose the printer, its papers
// and the answer to the file question. Options, setup and host belong to the fixture and are
// shared by the dialogs of a test, so changes made through one dialog are there for the next.
// Where each case must count its own messages, it brings its own prompt.
class FakePrintHost final : public IPrintDialogHost {
 public:
  std::string PrinterName() const override { return name; }
  std::string PrinterPort() const override { return port; }
  void SelectPrinter(QWidget*) override {
    // Stands for a user picking a printer: the port changes to lpt2, which the printer line then
    // has to show.
    name = "Office";
    port = "lpt2";
  }
  PrinterPaperTable PrinterPapers() const override {
    PrinterPaperTable table;
    // Each code becomes a paper of the same A4 size, so the tests vary nothing but the codes.
    for (const int code : papers) table.papers.push_back({code, 2100, 2970, "paper"});
    return table;
  }
  bool AskOutputFile(QWidget*, std::string& path) override {
    ++fileQuestions;
    // A cancelled question is counted too but leaves the path alone.
    if (!fileChosen) return false;
    path = "/tmp/out.pdf";
    return true;
  }

  std::string name = "Office";
  std::string port = "lpt1";
  std::vector<int> papers{CPageSetup::kPaperA4};
  bool fileChosen = true;
  int fileQuestions = 0;
};

class PrintDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }

  void Type(QLineEdit* edit, const char* text) {
    edit->setFocus();
    edit->selectAll();
    // The focus stays in the field, so the last one typed into is still being edited when the test
    // goes on.
    QTest::keyClicks(edit, text);
  }

  FakePrintHost host;
  ScriptedPrompt prompt;
  PrintOptions options;
  CPageSetup setup;
};

TEST_F(PrintDialogTest, FieldsBelowOneAreRefusedInOrderWithTheFieldSelected) {
  struct Case {
    const char* from;
    const char* to;
    const char* copies;
    int field;  // 0 from, 1 to, 2 copies
  };
  // Text without a leading number, such as "x" or "abc", is refused just like 0. The first case
  // has three bad fields and must name the first one, From.
  const Case cases[] = {{"0", "0", "0", 0}, {"2", "0", "0", 1}, {"2", "3", "x", 2}, {"abc", "3", "1", 0}};
  for (const Case& c : cases) {
    ScriptedPrompt casePrompt;
    CQuelPrintDlg dialog(options, setup, host, casePrompt);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Type(dialog.FromEdit(), c.from);
    Type(dialog.ToEdit(), c.to);
    Type(dialog.CopiesEdit(), c.copies);
    QTest::mouseClick(dialog.PrintButton(), Qt::LeftButton);
    // One message per press: checking stops at the first bad field.
    ASSERT_EQ(casePrompt.Shown().size(), 1u) << c.from << c.to << c.copies;
    EXPECT_EQ(casePrompt.Shown()[0].text, "Value out of range");
    EXPECT_TRUE(dialog.isVisible());
    QLineEdit* edits[] = {dialog.FromEdit(), dialog.ToEdit(), dialog.CopiesEdit()};
    QLineEdit* field = edits[c.field];
    EXPECT_EQ(QApplication::focusWidget(), field);
    // The whole text is selected, so the user can type the correction straight over it.
    EXPECT_EQ(field->selectedText(), field->text());
    // The refused field shows 0 even where letters were typed.
    EXPECT_EQ(field->text(), QStringLiteral("0"));
  }
}

TEST_F(PrintDialogTest, ADialogClosedWhileAFieldIsBeingTypedInWritesNothingAfterwards) {
  auto dialog = std::make_unique<CQuelPrintDlg>(options, setup, host, prompt);
  dialog->show();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  Type(dialog->CopiesEdit(), "7");
  ASSERT_EQ(QApplication::focusWidget(), dialog->CopiesEdit());
  // Destroys the dialog while the copies edit has the focus. Losing the focus could commit the
  // typed 7 in the middle of destruction; the count must stay at 1.
  dialog.reset();
  EXPECT_EQ(options.copies, 1);
}

TEST_F(PrintDialogTest, TypingAPageNumberChoosesARangeAndPrintAccepts) {
  CQuelPrintDlg dialog(options, setup, host, prompt);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_TRUE(dialog.AllPages()->isChecked());
  // The digits at the front count and the rest is dropped: "2x" is stored as page 2.
  Type(dialog.FromEdit(), "2x");
  Type(dialog.ToEdit(), "5");
  Type(dialog.CopiesEdit(), "3");
  // The test never clicks this button; typing a page number moved the choice away from all pages.
  EXPECT_TRUE(dialog.PageRange()->isChecked());
  // The copies edit still has the focus here, so Print also has to take over the value being
  // typed.
  QTest::mouseClick(dialog.PrintButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), kPrintFlowOk);
  EXPECT_EQ(options.rangeKind, PrintOptions::kPageRange);
  EXPECT_EQ(options.fromPage, 2);
  EXPECT_EQ(options.toPage, 5);
  EXPECT_EQ(options.copies, 3);
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_EQ(host.fileQuestions, 0);
}

TEST_F(PrintDialogTest, PrinterLineFollowsPrintToFileAndThePrinterDialog) {
  CQuelPrintDlg dialog(options, setup, host, prompt);
  EXPECT_EQ(dialog.PrinterLine()->text(), QStringLiteral("Office  on  lpt1"));
  dialog.PrintToFile()->click();
  EXPECT_EQ(dialog.PrinterLine()->text(), QStringLiteral("Office  on  FILE:"));
  // The option is written at the click, without waiting for Print.
  EXPECT_EQ(options.printToFile, 1u);
  // Switched off again, so that the line shows the new printer's port instead of FILE:.
  dialog.PrintToFile()->click();
  dialog.PrinterButton()->click();
  EXPECT_EQ(dialog.PrinterLine()->text(), QStringLiteral("Office  on  lpt2"));

  host.name.clear();
  CQuelPrintDlg none(options, setup, host, prompt);
  EXPECT_EQ(none.PrinterLine()->text(), QStringLiteral("No default Printer"));
}

TEST_F(PrintDialogTest, AFilePrinterOffersNoPrintToFileAndAsksNoFileName) {
  host.name = "PDF";
  host.port = "FILE:";
  // The option is left on from an earlier print; with a printer whose port is already FILE: it
  // must not lead to a file question.
  options.printToFile = 1;
  CQuelPrintDlg dialog(options, setup, host, prompt);
  EXPECT_FALSE(dialog.PrintToFile()->isEnabled());
  EXPECT_EQ(dialog.PrinterLine()->text(), QStringLiteral("PDF  on  FILE:"));
  dialog.PrintButton()->click();
  EXPECT_EQ(dialog.result(), kPrintFlowOk);
  EXPECT_EQ(host.fileQuestions, 0);
  EXPECT_TRUE(options.outputFile.empty());
}

TEST_F(PrintDialogTest, CancellingTheFileQuestionKeepsTheDialogOpen) {
  host.fileChosen = false;
  CQuelPrintDlg dialog(options, setup, host, prompt);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.PrintToFile()->click();
  dialog.PrintButton()->click();
  // The question was asked and cancelled, so the dialog stays and the user can press Print again.
  EXPECT_EQ(host.fileQuestions, 1);
  EXPECT_TRUE(dialog.isVisible());
  host.fileChosen = true;
  dialog.PrintButton()->click();
  EXPECT_EQ(dialog.result(), kPrintFlowOk);
  // The path from the host reaches the options only through the accepted second try.
  EXPECT_EQ(options.outputFile, "/tmp/out.pdf");
}

TEST_F(PrintDialogTest, APaperThePrinterLacksAsksAndCancelGoesToThePageSetup) {
  struct Case {
    std::vector<int> papers;
    PromptResult answer;
    int expected;
    size_t messages;
  };
  // The first printer offers papers 1 and 8 but not the one the setup wants; Cancel leads to the
  // page setup. The second lists no papers at all, which also asks, and OK prints anyway. The
  // third has paper 9, which fits, so no message appears and the scripted Cancel is never used.
  const Case cases[] = {
      {{1, 8}, PromptResult::Cancel, kPrintFlowPageSetupDialog, 1},
      {{}, PromptResult::Ok, kPrintFlowOk, 1},
      {{9}, PromptResult::Cancel, kPrintFlowOk, 0},
  };
  for (const Case& c : cases) {
    host.papers = c.papers;
    ScriptedPrompt casePrompt;
    casePrompt.Script(c.answer);
    CQuelPrintDlg dialog(options, setup, host, casePrompt);
    dialog.PrintButton()->click();
    EXPECT_EQ(dialog.result(), c.expected);
    // Asserted, not merely expected, since the next step reads the first message.
    ASSERT_EQ(casePrompt.Shown().size(), c.messages);
    if (c.messages > 0) {
      EXPECT_EQ(casePrompt.Shown()[0].buttons, PromptButtons::OkCancel);
    }
  }
}

TEST_F(PrintDialogTest, PageSetupAndPreviewEndTheDialogWithTheirSteps) {
  CQuelPrintDlg dialog(options, setup, host, prompt);
  dialog.PageSetupButton()->click();
  EXPECT_EQ(dialog.result(), kPrintFlowPageSetupDialog);
  // The first dialog has already ended with its result, so the preview step needs a new one.
  CQuelPrintDlg second(options, setup, host, prompt);
  second.PreviewButton()->click();
  EXPECT_EQ(second.result(), kPrintFlowPreview);
}

}  // namespace
}  // namespace quel
