// The older planner's progress window offscreen: the status line, bar and
// details follow the log, Show/Hide Details, Cancel and the close box, and
// the update's warnings window.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/ui/mallor_progress_window.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Gives a test a shown window on a fresh log. The window deletes itself when it is closed, so the
// QPointer, which then turns null, tells whether it still exists; the raw pointer does not.
class MallorProgressWindowTest : public ::testing::Test {
 protected:
  MallorProgressWindowTest() {
    TestApp();
    // The application object comes first, because no widget can be created without it. The range
    // is set afterwards because a progress bar ignores values outside its range, and the reports
    // use positions up to 7.
    Open();
    window_->Bar().setRange(0, 10);
  }
  // If the window has already deleted itself the QPointer is null, and deleting null does nothing.
  ~MallorProgressWindowTest() override { delete alive_.data(); }
  // A new log and a shown window on it.
  void Open() {
    // The old window goes before its log is replaced, so a test may call this repeatedly.
    delete alive_.data();
    log_ = std::make_shared<MallorProgressLog>();
    window_ = new CMallorImport(log_);
    alive_ = window_;
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
  }
  // A deferred delete is only a posted event, and no event loop runs in the test to handle it.
  // Sending such events by hand makes the deletion happen now.
  static void Gone() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  std::shared_ptr<MallorProgressLog> log_;
  CMallorImport* window_ = nullptr;
  QPointer<CMallorImport> alive_;
};

TEST_F(MallorProgressWindowTest, ShowThenHideDetailsGivesBackTheHeightAfterCreation) {
  const int created = window_->height();
  EXPECT_LT(created, window_->FullHeight());
  EXPECT_FALSE(window_->Details().isVisible());
  EXPECT_EQ(window_->DetailsButton().text(), "Show Details");

  QTest::mouseClick(&window_->DetailsButton(), Qt::LeftButton);
  EXPECT_TRUE(window_->Details().isVisible());
  EXPECT_EQ(window_->DetailsButton().text(), "Hide Details");
  EXPECT_EQ(window_->height(), window_->FullHeight());
  // The details lie inside the window.
  EXPECT_LE(window_->Details().geometry().bottom(), window_->height());

  QTest::mouseClick(&window_->DetailsButton(), Qt::LeftButton);
  EXPECT_FALSE(window_->Details().isVisible());
  EXPECT_EQ(window_->DetailsButton().text(), "Show Details");
  // Hiding must restore the exact height from before, not merely a smaller one.
  EXPECT_EQ(window_->height(), created);
}

TEST_F(MallorProgressWindowTest, ReportsShowTheLineMoveTheBarAndCollectTheDetails) {
  struct Case {
    int position;
    std::string text;
    std::string argument;
    std::string line;
    int bar;
  };
  const Case cases[] = {
      {3, "Reading %s", "ACT", "Reading ACT", 3},
      // -1 leaves the bar; a '%' without argument stands as it is.
      {-1, "100% of %s done", "", "100% of %s done", 3},
      {7, "", "", "", 7},
  };
  std::string details;
  for (const Case& c : cases) {
    // A return of 0 tells the owner to go on. The third report has an empty text and still adds an
    // empty line to the details.
    EXPECT_EQ(log_->ReportProgress(c.position, c.text, c.argument), 0) << c.text;
    details += c.line + "\n";
    EXPECT_EQ(window_->StatusLine().text().toStdString(), c.line);
    EXPECT_EQ(window_->Bar().value(), c.bar) << c.text;
  }
  // The details have line breaks between lines but none after the last, so the final one added by
  // the loop is dropped.
  details.pop_back();
  EXPECT_EQ(window_->Details().toPlainText().toStdString(), details);
}

TEST_F(MallorProgressWindowTest, TheDetailsEndScrolledToTheLastLine) {
  QTest::mouseClick(&window_->DetailsButton(), Qt::LeftButton);
  for (int line = 0; line < 60; ++line) log_->ReportProgress(-1, "Line %s", std::to_string(line));
  QScrollBar* bar = window_->Details().verticalScrollBar();
  // Sixty lines overflow the view. Without this check the next comparison would also hold for a
  // bar that cannot scroll, with 0 equal to 0.
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
}

// Cancel, Escape and the close box end the window; the owner's next
// report is refused and changes nothing.
TEST_F(MallorProgressWindowTest, AfterCancelEscapeOrCloseAReportIsRefused) {
  enum class Way { Cancel, Escape, CloseBox };
  for (const Way way : {Way::Cancel, Way::Escape, Way::CloseBox}) {
    // Every way of ending needs a new window and log, since a stopped log refuses further reports.
    Open();
    log_->ReportProgress(4, "Step one", "");
    if (way == Way::Cancel) QTest::mouseClick(&window_->CancelButton(), Qt::LeftButton);
    if (way == Way::Escape) QTest::keyClick(window_, Qt::Key_Escape);
    if (way == Way::CloseBox) window_->close();
    Gone();
    EXPECT_TRUE(alive_.isNull()) << static_cast<int>(way);
    EXPECT_EQ(log_->ReportProgress(9, "Step two", ""), MallorProgressLog::kStopped);
    EXPECT_EQ(log_->StatusLine(), "Step one");
    EXPECT_EQ(log_->Position(), 4);
    // The log ends its lines with CR LF, while the window's text shows plain line feeds.
    EXPECT_EQ(log_->Details(), "Step one\r\n");
  }
}

TEST_F(MallorProgressWindowTest, AWindowDestroyedByItsParentLeavesTheLogSafe) {
  auto* parent = new QWidget;
  auto log = std::make_shared<MallorProgressLog>();
  new CMallorImport(log, parent);
  // Deleting the parent destroys the window without a close event, so the log must learn of the
  // end from the destruction itself. The test's own pointer keeps the log alive to be asked.
  delete parent;
  EXPECT_FALSE(log->IsOpen());
  EXPECT_EQ(log->ReportProgress(1, "Late", ""), MallorProgressLog::kStopped);
  EXPECT_TRUE(log->Details().empty());
}

TEST(MallorUpdateWarningsWindow, ListsTheWarningsUnderTheirHeadingWithoutABar) {
  TestApp();
  const std::string warning = "Task       1000, CDI Field AREA was truncated from '123456789' to '123456'\r\n";
  CMallorImport* window = ShowMallorUpdateWarnings(warning, nullptr);
  ASSERT_NE(window, nullptr);
  const QPointer<CMallorImport> alive(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Mallor Update Warnings");
  EXPECT_FALSE(window->Bar().isVisible());
  EXPECT_EQ(window->CancelButton().text(), "Close");
  EXPECT_EQ(window->StatusLine().text(), "There were some warnings during the update");
  // The heading is followed by an empty line, and the CR LF at the end of the warning leaves no
  // empty last line.
  EXPECT_EQ(window->Details().toPlainText().toStdString(),
            "There were some warnings during the update\n\n"
            "Task       1000, CDI Field AREA was truncated from '123456789' to '123456'");
  QTest::mouseClick(&window->CancelButton(), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

}  // namespace
}  // namespace quel
