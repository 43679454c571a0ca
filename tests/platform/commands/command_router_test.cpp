/*
 * Drives a CommandRouter over plain CommandTarget objects placed as view, document, frames and
 * application, and checks which handler runs, what state is reported and when posted commands run.
 * The router asks a callback for the active plan's targets, so tests switch plans or hold the view
 * just by assigning fixture fields. Most handlers append to a shared log, whose order is then
 * compared.
 */
#include "platform/commands/command_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/commands/command_ids.h"
#include "platform/commands/command_target.h"

namespace quel {
namespace {

// Two open plans, each with a view, a document and a frame, one of them
// active, in front of the main frame and the application.
class CommandRouterTest : public ::testing::Test {
 protected:
  struct PlanWindow {
    CommandTarget view, document, frame;
  };

  CommandRouterTest() : router(mainFrame, application) {
    // The callback reads active and viewHeld each time it is called, so changing either field
    // affects the next Execute or QueryState without telling the router.
    router.SetActivePlanTargets([this] {
      // With no active plan the route is left with the main frame and the application.
      if (active == nullptr)
        return ActivePlanTargets{};
      return ActivePlanTargets{&active->view, &active->document, &active->frame, viewHeld};
    });
  }

  CommandTarget mainFrame, application;
  PlanWindow first, second;
  PlanWindow* active = nullptr;
  bool viewHeld = false;
  // Declared after mainFrame and application because members are constructed in declaration order
  // and the router's constructor is given both.
  CommandRouter router;
  std::vector<std::string> log;
};

TEST_F(CommandRouterTest, ACommandReachesOnlyTheActivePlansDocument) {
  // Both documents handle the same id, so the log shows which plan was asked.
  first.document.OnCommand(33215, [&](int) { log.push_back("first"); });
  second.document.OnCommand(33215, [&](int) { log.push_back("second"); });
  active = &second;
  EXPECT_TRUE(router.Execute(33215));
  active = &first;
  EXPECT_TRUE(router.Execute(33215));
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

TEST_F(CommandRouterTest, TheRouteRunsViewDocumentFrameMainFrameApplication) {
  const std::vector<std::pair<CommandTarget*, std::string>> order = {{&first.view, "view"},
                                                                      {&first.document, "document"},
                                                                      {&first.frame, "frame"},
                                                                      {&mainFrame, "main frame"},
                                                                      {&application, "application"}};
  // Register from the back: each new, earlier target takes the command.
  active = &first;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    // Copied into the handler, which stays registered after this pass of the loop has ended.
    const std::string name = it->second;
    it->first->OnCommand(100, [&, name](int) { log.push_back(name); });
    // Earlier registrations stay in place, so on the last pass all five targets handle 100, yet
    // only the view may add to the log.
    router.Execute(100);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"application", "main frame", "frame", "document", "view"}));
}

TEST_F(CommandRouterTest, OneRangeEntryServesEveryIdOfItsRange) {
  std::vector<int> ids;
  application.OnCommandRange(1227, 1277, [&](int id) { ids.push_back(id); });
  // 1226 and 1278 lie just outside the range, which shows that both bounds belong to it.
  for (int id : {1226, 1227, 1250, 1277, 1278})
    router.Execute(id);
  EXPECT_EQ(ids, (std::vector<int>{1227, 1250, 1277}));
  EXPECT_FALSE(router.QueryState(1278).enabled);
  EXPECT_TRUE(router.QueryState(1250).enabled);
}

TEST_F(CommandRouterTest, OfTwoUpdateEntriesForOneIdTheFirstWins) {
  application.OnCommand(33320, [](int) {});
  application.OnUpdate(33320, [](CommandState& s) { s.SetCheck(1); });
  // Had this entry been applied as well, the state would come back disabled.
  application.OnUpdate(33320, [](CommandState& s) { s.Enable(false); });
  const CommandState state = router.QueryState(33320);
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(state.checked, 1);
}

TEST_F(CommandRouterTest, AnIdWithoutHandlerIsDisabledAndDoesNotRun) {
  EXPECT_FALSE(router.QueryState(4711).enabled);
  EXPECT_FALSE(router.Execute(4711));
}

TEST_F(CommandRouterTest, ADisabledCommandDoesNotRunAndTheUpdateRuleDecidesAlongTheRoute) {
  bool ran = false;
  application.OnCommand(5, [&](int) { ran = true; });
  active = &first;
  // The rule sits in the frame while the handler sits in the application, so a target earlier on
  // the route can disable a command that a later one carries out.
  first.frame.OnUpdate(5, [](CommandState& s) {
    s.Enable(false);
    s.SetText("Not now");
  });
  const CommandState state = router.QueryState(5);
  EXPECT_FALSE(state.enabled);
  EXPECT_EQ(state.text, "Not now");
  EXPECT_FALSE(router.Execute(5));
  EXPECT_FALSE(ran);
  active = nullptr;  // without the plan window its rule is gone
  EXPECT_TRUE(router.Execute(5));
  EXPECT_TRUE(ran);
}

// While a run holds the plan, the view's own commands (by handler or by
// update rule) are disabled and do not fall through to later targets;
// commands the view does not know take their route as before.
TEST_F(CommandRouterTest, AHeldPlansViewCommandsAreDisabledAndTheRestRouteAsBefore) {
  active = &first;
  // The view knows 100 by a handler and 101 only by an update rule. Both ids also have a handler
  // further along the route, which would run if a held command fell through.
  first.view.OnCommand(100, [&](int) { log.push_back("view 100"); });
  first.view.OnUpdate(101, [](CommandState& state) { state.Enable(true); });
  mainFrame.OnCommand(101, [&](int) { log.push_back("main frame 101"); });
  first.document.OnCommand(100, [&](int) { log.push_back("document 100"); });
  application.OnCommand(102, [&](int) { log.push_back("application 102"); });
  viewHeld = true;
  for (const int id : {100, 101}) {
    EXPECT_FALSE(router.QueryState(id).enabled) << id;
    EXPECT_FALSE(router.Execute(id)) << id;
  }
  EXPECT_TRUE(router.Execute(102));
  viewHeld = false;
  // Once released, 100 goes to the view ahead of the document, while 101 is enabled by the view's
  // rule and carried out by the main frame.
  EXPECT_TRUE(router.Execute(100));
  EXPECT_TRUE(router.Execute(101));
  EXPECT_EQ(log, (std::vector<std::string>{"application 102", "view 100", "main frame 101"}));
}

TEST_F(CommandRouterTest, ACommandPostedInsideAHandlerRunsAfterItReturnsInPostingOrder) {
  int wakes = 0;
  router.SetPostWake([&] { ++wakes; });
  application.OnCommand(1, [&](int) {
    // Both commands are posted before "1 ends" is logged, so running them at once would put them
    // ahead of it in the log.
    router.Post(2);
    router.Post(3);
    log.push_back("1 ends");
  });
  application.OnCommandRange(2, 3, [&](int id) { log.push_back(std::to_string(id)); });
  router.Post(1);
  EXPECT_EQ(wakes, 1);
  EXPECT_TRUE(log.empty());  // nothing runs until the event loop asks
  // A single call also runs what was posted during it: 1 posts 2 and 3, and the queue is empty
  // afterwards.
  router.RunPostedCommands();
  EXPECT_EQ(log, (std::vector<std::string>{"1 ends", "2", "3"}));
  EXPECT_EQ(router.PostedCount(), 0u);
}

TEST_F(CommandRouterTest, StatesCarryTheEditBarAndDisableCmdWhileEditingFollowsIt) {
  bool editing = false;
  // The flag is captured by reference, so flipping it below changes the next query.
  router.SetEditBarQuery([&] { return editing; });
  application.OnCommand(commands::kHelpContents, [](int) {});
  application.OnUpdate(commands::kHelpContents, [](CommandState& s) { DisableCmdWhileEditing(s, true); });
  application.OnCommand(33218, [](int) {});
  application.OnUpdate(33218, [](CommandState& s) { DisableCmdWhileEditing(s, false); });
  EXPECT_TRUE(router.QueryState(commands::kHelpContents).enabled);
  // Disabled even though nothing is being edited, because its rule passes false. With true, the
  // command is disabled only while the edit bar is active.
  EXPECT_FALSE(router.QueryState(33218).enabled);
  editing = true;
  EXPECT_FALSE(router.QueryState(commands::kHelpContents).enabled);
  // Execute obeys the same rule as QueryState, so the handler is refused too.
  EXPECT_FALSE(router.Execute(commands::kHelpContents));
}

}  // namespace
}  // namespace quel
