// The "Assign to Tasks" tab's rules on a real plan through its automation
// objects: the task tree and Find, the ticks of weather calendars, the task
// calendar and the no-split setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modules/weather/weather_plan_data.h"
#include "tests/modules/weather/weather_window_fixture.h"

namespace quel {
namespace {

using weather::WeatherTaskNode;
using weather::WeatherWindowModel;

// Builds a small plan through the automation objects, opens the weather window on it and drives
// the assign tab the way a user would: click a node, tick a calendar, read the result back. The
// tab's answers are compared with what the plan's own objects report, so a tick that shows but was
// not stored fails. Tasks and parents are in place before the window opens, because the tests read
// the tree straight after opening it. Node indices are looked up by task ID in the tree at hand,
// and index 0 is the root.
class WeatherAssignTabTest : public WeatherWindowTest {
 protected:
  // Tasks.Add is called without arguments, so the ID and description are put on the new object
  // afterwards. The returned reference is what PutUnder and the later property reads work on.
  Ref<Dispatch> AddTask(const std::string& id, const std::string& description) {
    const Ref<Dispatch> task = GetObjectValue(*GetObjectValue(*planObject_, "Tasks"), "Add");
    PutValue(*task, "ID", {Variant::Text(id)});
    PutValue(*task, "Description", {Variant::Text(description)});
    return task;
  }
  // The parent is itself an object, hence PropertyPutRef and not a plain property put. A failing
  // ASSERT leaves this helper but not the test that called it.
  void PutUnder(const Ref<Dispatch>& child, const Ref<Dispatch>& parent) {
    ASSERT_EQ(CallMember(*child, "ParentTask", InvokeKind::PropertyPutRef, {Variant::Object(parent)}).hr, S_OK);
  }
  // The node texts under `node`, depth first, indented by level.
  std::vector<std::string> Outline(const weather::WeatherTaskTree& tree, int node = 0, int level = 0) {
    std::vector<std::string> lines;
    const WeatherTaskNode& shown = tree.Nodes()[static_cast<std::size_t>(node)];
    // The root is left out, and its children count as level 1 with no indent. A node at level 2
    // gets (2 - 1) * 2 = 2 spaces, as in "  P1". The test for node 0 also keeps level - 1 from
    // going below zero before the cast to an unsigned size.
    if (node != 0) lines.push_back(std::string(static_cast<std::size_t>(level - 1) * 2, ' ') + shown.id);
    for (const int child : shown.children) {
      // Each child's lines follow directly behind its parent's, which gives the depth-first order
      // the expected lists are written in.
      const std::vector<std::string> below = Outline(tree, child, level + 1);
      lines.insert(lines.end(), below.begin(), below.end());
    }
    return lines;
  }
  // Gives the index of the first node with this ID, or -1 when there is none. The index belongs to
  // the tree passed in, so look it up again after a Find.
  int NodeOf(const weather::WeatherTaskTree& tree, const std::string& id) {
    const auto& nodes = tree.Nodes();
    const auto found =
        std::find_if(nodes.begin(), nodes.end(), [&](const WeatherTaskNode& node) { return node.id == id; });
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
  }
};

TEST_F(WeatherAssignTabTest, TheTreeShowsOrdinaryTasksUnderTheirParentsAndFindKeepsMatches) {
  const Ref<Dispatch> site = AddTask("S1", "Site works");
  const Ref<Dispatch> pump = AddTask("P1", "Pump house");
  const Ref<Dispatch> valve = AddTask("V1", "Valve");
  const Ref<Dispatch> test = AddTask("P2", "PUMP test");
  // Two levels are needed: P1 and V1 lie under S1, and P2 lies under V1, so that the search below
  // can take away a parent whose child matches.
  PutUnder(pump, site);
  PutUnder(valve, site);
  PutUnder(test, valve);
  // The plan title equals a task ID: the root is keyed apart.
  PutValue(*GetObjectValue(*planObject_, "Information"), "Title", {Variant::Text("P1")});
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1));
  const weather::WeatherTaskTree& tree = window.Assign().Tree();
  EXPECT_EQ(tree.Nodes()[0].text, "P1");
  EXPECT_EQ(tree.Nodes()[0].icon, weather::kPlanIcon);
  EXPECT_EQ(Outline(tree), (std::vector<std::string>{"S1", "  P1", "  V1", "    P2"}))
      << "no WEATHER, no period tasks; sorted by text";
  EXPECT_EQ(tree.Nodes()[static_cast<std::size_t>(NodeOf(tree, "P1"))].text, "P1 - Pump house");

  // The search ignores case: "Pump house" and "PUMP test" both match. S1 and V1 do not, so P1 and
  // P2 lose their parents and both come out unindented under the root.
  window.Assign().Find("pump");
  EXPECT_EQ(Outline(window.Assign().Tree()), (std::vector<std::string>{"P1", "P2"}))
      << "matches move under their nearest kept ancestor or the root";
  window.Assign().Find("");
  EXPECT_EQ(Outline(window.Assign().Tree()).size(), 4U) << "an empty Find shows the whole tree";
}

TEST_F(WeatherAssignTabTest, IconsFollowTypeAndState) {
  struct Case {
    int type;
    bool finished;
    bool critical;
    int icon;
  };
  // The first three rows fix the precedence for type 0: finished wins over critical, and critical
  // wins over neither. In the last row a critical task of type 3 still gets icon 0.
  const std::vector<Case> cases = {
      {0, true, true, 1},  {0, false, true, 2}, {0, false, false, 3}, {2, true, false, 4}, {5, false, true, 5},
      {1, false, false, 9}, {4, true, false, 10}, {4, false, false, 12}, {3, false, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(weather::WeatherTaskIcon(c.type, c.finished, c.critical), c.icon)
        << c.type << " " << c.finished << " " << c.critical;
}

TEST_F(WeatherAssignTabTest, TicksAddAndRemoveAmountZeroAssignmentsAndShowingWritesNothing) {
  const Ref<Dispatch> work = AddTask("W1", "Piling");
  // CREW is a resource without a weather calendar. Its assignment has to stay out of the ticks and
  // survive the ticking and unticking of STORMS.
  CallMethod(*GetObjectValue(*planObject_, "Resources"), "Add", {Variant::Text("CREW")});
  CallMethod(*GetObjectValue(*work, "ResourceAssignments"), "Add", {Variant::Text("CREW")});
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1));
  ASSERT_TRUE(window.AddNewWindowCalendar("CANAL"));
  weather::WeatherAssignTab& tab = window.Assign();
  // Event calendars and window calendars are kept in two lists, each with its own indices, so
  // index 0 means STORMS in one and CANAL in the other.
  ASSERT_EQ(tab.EventCalendarItems(), std::vector<std::string>{"STORMS"});
  ASSERT_EQ(tab.WindowCalendarItems(), std::vector<std::string>{"CANAL"});
  const int node = NodeOf(tab.Tree(), "W1");
  // Rules out both -1 for a missing task and 0 for the root, which would leave the lists disabled.
  ASSERT_GT(node, 0);

  tab.ClickNode(node);
  EXPECT_TRUE(tab.ListsEnabled());
  EXPECT_EQ(tab.EventTicks(), std::vector<bool>{false}) << "an ordinary resource ticks nothing";
  // The number of assignments before the first tick, CREW's included. The tick must raise it by
  // one and the untick must bring it back to this value.
  const std::size_t changesShown = static_cast<std::size_t>(GetLong(*GetObjectValue(*work, "ResourceAssignments"), "Count"));
  tab.TickEventCalendar(0, true);
  EXPECT_EQ(tab.EventTicks(), std::vector<bool>{true});
  // The assignment is found under the calendar's name, since the resource beside a weather
  // calendar carries the same name.
  const Ref<Dispatch> assignment = GetObjectValue(*GetObjectValue(*work, "ResourceAssignments"), "Item",
                                                  {Variant::Text("STORMS")});
  EXPECT_EQ(GetReal(*assignment, "Amount"), 0.0);
  EXPECT_EQ(static_cast<std::size_t>(GetLong(*GetObjectValue(*work, "ResourceAssignments"), "Count")),
            changesShown + 1);
  // Shown again: only the weather calendar is ticked, nothing written.
  tab.ClickNode(0);
  EXPECT_FALSE(tab.ListsEnabled());
  EXPECT_EQ(tab.EventTicks(), std::vector<bool>{false});
  tab.ClickNode(node);
  EXPECT_EQ(tab.EventTicks(), std::vector<bool>{true});
  EXPECT_EQ(tab.WindowTicks(), std::vector<bool>{false});
  // Removes the STORMS assignment again; the count shows that CREW's was not taken with it.
  tab.TickEventCalendar(0, false);
  EXPECT_EQ(static_cast<std::size_t>(GetLong(*GetObjectValue(*work, "ResourceAssignments"), "Count")), changesShown);

  // The no-split box stores "True" or "False"; the calendar combo sets the
  // task's calendar.
  tab.ClickNoSplit(true);
  // The default passed is an empty text, so a missing setting cannot pass for a stored one.
  // Clearing the box must therefore write "False" and not just drop the setting.
  EXPECT_EQ(weather::GetWeatherSetting(*work, "nosplit", ""), "True");
  tab.ClickNoSplit(false);
  EXPECT_EQ(weather::GetWeatherSetting(*work, "nosplit", ""), "False");
  tab.ChooseTaskCalendar("STORMS");
  EXPECT_EQ(GetText(*GetObjectValue(*work, "Calendar"), "Name"), "STORMS");
  EXPECT_EQ(tab.TaskCalendarText(), "STORMS");
}

TEST_F(WeatherAssignTabTest, ARefusedTickShowsThePlansMessageAndTheTickAsThePlanHoldsIt) {
  AddTask("W1", "Piling");
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1));
  weather::WeatherAssignTab& tab = window.Assign();
  // The calendar's resource went elsewhere while the window was open.
  CallMethod(*GetObjectValue(*planObject_, "Resources"), "Remove", {Variant::Text("STORMS")});
  // The list still holds STORMS although its resource is gone, so index 0 stays valid for the tick
  // that follows.
  tab.ClickNode(NodeOf(tab.Tree(), "W1"));
  // Counted first so that a prompt shown while the window opened is not taken for the refusal.
  const std::size_t before = prompt_->Shown().size();
  tab.TickEventCalendar(0, true);
  // Must be an ASSERT: the next line reads the last prompt, which does not exist in an empty list.
  ASSERT_EQ(prompt_->Shown().size(), before + 1);
  EXPECT_FALSE(prompt_->Shown().back().text.empty());
  EXPECT_EQ(tab.EventTicks(), std::vector<bool>{false});
}

TEST_F(WeatherAssignTabTest, APlanWithoutTasksShowsTheRootAlone) {
  WeatherWindowModel& window = OpenWindow();
  EXPECT_EQ(window.Assign().Tree().Nodes().size(), 1U);
}

}  // namespace
}  // namespace quel
