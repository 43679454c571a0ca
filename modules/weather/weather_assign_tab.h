#pragma once
// The "Assign to Tasks" tab without its widgets: the task tree with Find,
// and for the clicked task the ticks of the event and window calendars it
// works to (an assignment of the calendar's resource with amount 0), its
// own calendar and its no-split setting. Showing a task writes nothing;
// each tick, calendar choice and no-split click goes into the plan at once,
// and a refusal is shown with the tick put back as the plan holds it.
#include <string>
#include <vector>

#include "modules/weather/weather_task_tree.h"
#include "platform/automation/dispatch.h"

namespace quel::weather {

class WeatherAssignTab {
 public:
  explicit WeatherAssignTab(Ref<Dispatch> plan) : plan_(std::move(plan)) {}

  // InitTaskTree; Find with the find box's text (failures end it silently).
  void InitTaskTree();
  void Find(const std::string& text);
  const WeatherTaskTree& Tree() const { return tree_; }

  // The calendars of the two check lists (event calendars as listed, window
  // calendars in the reverse order, as the lists are filled).
  void SetCalendarLists(std::vector<std::string> eventCalendars, std::vector<std::string> windowCalendars);
  const std::vector<std::string>& EventCalendarItems() const { return eventItems_; }
  const std::vector<std::string>& WindowCalendarItems() const { return windowItems_; }

  // NodeClick on node `node` of the tree.
  void ClickNode(int node);
  int SelectedNode() const { return selectedNode_; }
  bool ListsEnabled() const { return listsEnabled_; }
  bool TaskControlsEnabled() const { return taskControlsEnabled_; }
  const std::vector<bool>& EventTicks() const { return eventTicks_; }
  const std::vector<bool>& WindowTicks() const { return windowTicks_; }
  const std::string& TaskCalendarText() const { return taskCalendar_; }
  bool NoSplit() const { return noSplit_; }

  // The user's ticks: the task's assignment added (amount 0) or removed.
  void TickEventCalendar(int item, bool checked);
  void TickWindowCalendar(int item, bool checked);
  // An entry of the task-calendar combo chosen.
  void ChooseTaskCalendar(const std::string& name);
  // The no-split box clicked while a task node is the tree's selected node.
  void ClickNoSplit(bool checked);

 private:
  void Tick(const std::string& calendar, bool checked, std::vector<bool>& ticks, int item);
  bool HoldsResource(const std::string& name);

  Ref<Dispatch> plan_;
  WeatherTaskTree tree_;
  std::vector<std::string> eventItems_;
  std::vector<std::string> windowItems_;
  std::vector<bool> eventTicks_;
  std::vector<bool> windowTicks_;
  Ref<Dispatch> m_tskSelected;
  int selectedNode_ = -1;
  bool listsEnabled_ = false;
  bool taskControlsEnabled_ = false;
  std::string taskCalendar_;
  bool noSplit_ = false;
};

}  // namespace quel::weather
