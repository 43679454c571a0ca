/*
 * Checks the sidebar pages and the splash window by building them directly, without starting the
 * program. The fixture's host answers a sidebar's questions from a plain flag and writes the
 * commands and messages it receives into two vectors, so a test runs a link and then reads what
 * came out. Links that need a plan end in a message when the flag is false, while the opening
 * links run either way. The splash test works on a profile in a temporary config folder.
 */
#include "app/frame/html_sidebar.h"

#include <QLabel>

#include <QContextMenuEvent>
#include <QToolBox>
#include <gtest/gtest.h>

#include <vector>

#include "app/frame/splash_window.h"
#include "platform/profile/profile.h"
#include "tests/app/app_test_support.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

class HtmlSidebarTest : public ::testing::Test {
 protected:
  HtmlSidebarTest() {
    TestQtApplication();
    // The callback reads planOpen through this when it is called, so a test can open the plan
    // after its sidebar was built.
    host.hasActivePlan = [this] { return planOpen; };
    host.runCommand = [this](int id) { commands.push_back(id); };
    host.showMessage = [this](const std::string& text) { messages.push_back(text); };
  }
  CHtmlSidebar::Host host;
  bool planOpen = false;
  std::vector<int> commands;
  std::vector<std::string> messages;
};

TEST_F(HtmlSidebarTest, PlanLinksWithoutAPlanSayNoActivePlanAndRunNothing) {
  CHtmlSidebar results(2979, host);
  results.RunLink("DistGraph");
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(messages, std::vector<std::string>{"No Active Plan."});
  planOpen = true;
  results.RunLink("CompScen");
  results.RunLink("DistGraph");
  // CompScen gives 33615 and DistGraph 33556, in the order they were run. The DistGraph refused
  // earlier is dropped, not kept for later, or there would be a third entry.
  EXPECT_EQ(commands, (std::vector<int>{33615, 33556}));
}

// A plan without an import log: "Review Import Log" says so instead of
// doing nothing; with a log it runs the command.
TEST_F(HtmlSidebarTest, ReviewImportLogWithoutALogSaysSo) {
  planOpen = true;
  bool logKept = false;
  // The lambda holds logKept by reference, so the same sidebar gets a new answer once the flag
  // changes. For ids other than 33647 it returns true.
  host.commandEnabled = [&logKept](int id) { return id != 33647 || logKept; };
  CHtmlSidebar validation(2268, host);
  validation.RunLink("RevImpLog");
  EXPECT_TRUE(commands.empty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front(),
            "The active plan has no import log: it was not imported from another program's file, or its import gave "
            "no warnings.");
  logKept = true;
  validation.RunLink("RevImpLog");
  EXPECT_EQ(commands, std::vector<int>{33647});
}

TEST_F(HtmlSidebarTest, OpeningLinksRunWithoutAPlan) {
  CHtmlSidebar validation(2268, host);
  EXPECT_TRUE(validation.toPlainText().contains("Start a new Varendel Risk Analysis Project"));
  validation.RunLink("NewPlan");
  validation.RunLink("ImportMSP");
  EXPECT_EQ(commands, (std::vector<int>{33421, 33307}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(HtmlSidebarTest, TheBarHoldsFourCaptionedPagesWithoutContextMenusOrDrops) {
  QWidget parent;
  auto* pages = qobject_cast<QToolBox*>(CreateSidebarPages(host, &parent));
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->count(), 4);
  EXPECT_EQ(pages->itemText(0).toStdString(), "  Schedule Validation");
  EXPECT_EQ(pages->itemText(3).toStdString(), "  Review Results");
  auto* page = qobject_cast<CHtmlSidebar*>(pages->widget(1));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->acceptDrops());
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
  // sendEvent() delivers at once, so an event on the stack will do. An accepted event is not
  // passed on to the parent widgets, which could otherwise show a menu of their own.
  QCoreApplication::sendEvent(page->viewport(), &event);
  EXPECT_TRUE(event.isAccepted());
}

TEST(SplashWindow, ThePartnerPictureShowsOnlyWithThePartnersKey) {
  TestQtApplication();
  ScopedConfigHome home;
  Profile profile{"Quellarion Software", "quellarion8x"};
  {
    CHalvexSplash splash(profile, "8.7.0012");
    EXPECT_EQ(splash.size(), QSize(579, 466));
    EXPECT_TRUE(splash.PartnerPicture()->isHidden());
  }
  profile.WriteProfileString("Software\\KVOLT", "x", "1");
  // A second splash is built after the key is written, once the first has gone with its block.
  // isHidden() tells the picture's own state, so the check needs no show().
  CHalvexSplash splash(profile, "8.7.0012");
  EXPECT_FALSE(splash.PartnerPicture()->isHidden());
}

}  // namespace
}  // namespace quel
