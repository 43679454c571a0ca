// The small utility dialogs, offscreen, and a print cancelled from its
// "Printing" window.
#include "platform/ui/utility_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/ui/qt_printer_port.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Each call uses a dialog of its own, so no choice carries over. A name that is not in the list
// makes findText return -1, which leaves nothing chosen when the dialog is accepted.
std::string TokenOf(const QString& name) {
  CAddFieldDlg dialog;
  dialog.List()->setCurrentIndex(dialog.List()->findText(name));
  dialog.accept();
  return dialog.Token();
}

TEST(CAddFieldDlg, ListsTheFieldsSortedAndGivesTheirTokens) {
  TestApp();
  CAddFieldDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), "Add Field");
  EXPECT_EQ(dialog.List()->count(), 18);
  EXPECT_EQ(dialog.List()->currentText(), "Company");
  EXPECT_EQ(TokenOf("Plan Data Date"), "{timeNow}");
  EXPECT_EQ(TokenOf("Page (Total)"), "{numPages}");
  EXPECT_EQ(TokenOf("View Filter Name"), "{filterName}");
  EXPECT_EQ(TokenOf("Plan Title"), "{title}");

  CAddFieldDlg none;
  // With no field chosen, accept must not end the dialog as accepted: the result stays 0, the
  // value of QDialog::Rejected, and there is no token.
  none.List()->setCurrentIndex(-1);
  none.accept();
  EXPECT_EQ(none.result(), 0);
  EXPECT_TRUE(none.Token().empty());
}

TEST(CExtLinkDetailsDlg, ShowsTheShortenedPathAndThePlanTexts) {
  TestApp();
  ExternalPlanDetails plan;
  // The path has 84 characters, well over the 50 allowed, so its middle must give way to dots
  // while the start and the whole file name stay.
  plan.path = "/home/someone/Projects/Bridges/North River/Phase Two/Estimates/Bridge Deck Plan.plan";
  plan.title = "Bridge";
  CExtLinkDetailsDlg dialog(nullptr, plan);
  EXPECT_EQ(dialog.windowTitle(), "External Plan Details");
  EXPECT_LE(dialog.ShownFileName().size(), 50);
  EXPECT_TRUE(dialog.ShownFileName().startsWith("/ho..."));
  EXPECT_TRUE(dialog.ShownFileName().endsWith("/Bridge Deck Plan.plan"));
}

TEST(CBlankDlg, IsAnEmptyChildOfItsOwner) {
  TestApp();
  QWidget owner;
  // The page is never deleted here because its parent deletes it when owner goes out of scope.
  auto* page = new CBlankDlg(&owner);
  EXPECT_EQ(page->parentWidget(), &owner);
  EXPECT_TRUE(page->children().isEmpty());
}

// A driver that prints pages while the job's window lets it go on, as the
// view print drivers do.
int PrintPages(QtPrinterPort& printer, CAbort& abort, int pages, const std::function<void(int)>& afterPage) {
  // Returns the number of pages printed, or -1 if the document could not begin. The window is
  // asked before each page and once more after the loop, so a cancel during the last page still
  // aborts the document although every page was counted.
  int printed = 0;
  if (!printer.BeginDocument("Plan")) return -1;
  for (int page = 1; page <= pages && abort.ContinuePrinting(); ++page) {
    // NewPage separates pages, so it is not called for the first one.
    if (page > 1) printer.NewPage();
    abort.SetProgressText(QString("Page %1").arg(page));
    ++printed;
    afterPage(page);
  }
  if (abort.ContinuePrinting()) printer.EndDocument();
  else printer.Abort();
  return printed;
}

TEST(CAbort, CancelStopsThePrintBeforeTheNextPageAndTheNextPrintStartsAfresh) {
  TestApp();
  TempDir folder;
  QWidget frame;
  frame.setEnabled(false);  // the driver disables the frame while printing
  {
    // The click comes after page 1 is counted, so the check before page 2 ends the loop, the
    // printer is aborted and the count stays at 1.
    auto printer = MakePdfPrinter(folder.path() / "first.pdf", 72);
    CAbort abort(&frame);
    EXPECT_EQ(abort.windowTitle(), "Printing");
    const int printed = PrintPages(*printer, abort, 3, [&](int page) {
      if (page == 1) abort.findChild<QPushButton*>("2")->click();
    });
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(abort.ContinuePrinting());
    // Cancelling must enable the frame again, or the user would be left with a main window that
    // takes no input.
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_FALSE(abort.isVisible());
  }
  auto printer = MakePdfPrinter(folder.path() / "second.pdf", 72);
  // A cancel belongs to one CAbort object; a new one on the same frame lets all three pages
  // through.
  CAbort next(&frame);
  EXPECT_EQ(PrintPages(*printer, next, 3, [](int) {}), 3);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "second.pdf"));
}

}  // namespace
}  // namespace quel
