/*
 * Holds the state the tab shows and passes each user action straight on to the plan's automation
 * objects. ClickNode fetches the task that the ticks, the calendar choice and the no-split click
 * then work on, and reloads their state from it. A calendar counts as ticked when the task has an
 * assignment to a resource of the same name, compared in upper case. The tick vectors run parallel
 * to the item lists, so SetCalendarLists has to come before a click or a tick can show anything.
 */
#include "modules/weather/weather_assign_tab.h"

#include <algorithm>
#include <utility>

#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/weather/weather_plan_data.h"
#include "modules/weather/weather_window_texts.h"

namespace quel::weather {

namespace {

// An assignment whose resource or name can't be read is left out and the others still count. A
// failure to get the collection itself goes to the caller.
std::vector<std::string> AssignedResourceNames(Dispatch& task) {
  std::vector<std::string> names;
  ForEachMember(*GetObjectValue(task, "ResourceAssignments"), [&](Dispatch& assignment) {
    try {
      names.push_back(GetText(*GetObjectValue(assignment, "Resource"), "Name"));
    } catch (const AutomationFailure&) {
    }
  });
  return names;
}

}  // namespace

void WeatherAssignTab::InitTaskTree() { Find(std::string()); }

void WeatherAssignTab::Find(const std::string& text) {
  try {
    tree_.Find(*plan_, text);
  } catch (const AutomationFailure&) {
    // Find ends silently; the tree stays as far as it got.
  }
  // Earlier node numbers may no longer fit the searched tree, so none stays selected, and
  // ClickNoSplit does nothing until a task node is clicked.
  selectedNode_ = -1;
}

void WeatherAssignTab::SetCalendarLists(std::vector<std::string> eventCalendars,
                                        std::vector<std::string> windowCalendars) {
  eventItems_ = std::move(eventCalendars);
  windowItems_ = std::move(windowCalendars);
  // Item numbers refer to the reversed list: for A, B, C passed in, item 0 is C.
  std::reverse(windowItems_.begin(), windowItems_.end());
  eventTicks_.assign(eventItems_.size(), false);
  windowTicks_.assign(windowItems_.size(), false);
}

void WeatherAssignTab::ClickNode(int node) {
  const std::vector<WeatherTaskNode>& nodes = tree_.Nodes();
  if (node < 0 || node >= static_cast<int>(nodes.size())) return;
  selectedNode_ = node;
  // Cleared before anything is fetched, so the last task's ticks don't remain when the fetch
  // fails.
  std::fill(eventTicks_.begin(), eventTicks_.end(), false);
  std::fill(windowTicks_.begin(), windowTicks_.end(), false);
  // Node 0 has no task to fetch, so the lists are switched off and the plan is not asked.
  if (node == 0) {
    listsEnabled_ = false;
    return;
  }
  listsEnabled_ = true;
  try {
    m_tskSelected = GetObjectValue(*GetObjectValue(*plan_, "Tasks"), "Item",
                                   {Variant::Text(nodes[static_cast<std::size_t>(node)].id)});
  } catch (const AutomationFailure& failure) {
    ShowWeatherMessage(failure.Description());
    // With a null task, Tick, ChooseTaskCalendar and ClickNoSplit return at once, so nothing is
    // written to the task clicked before.
    m_tskSelected = Ref<Dispatch>();
    listsEnabled_ = false;
    return;
  }
  taskControlsEnabled_ = true;
  // Reset first, because each read below may fail on its own and would otherwise leave the last
  // task's value on show.
  taskCalendar_.clear();
  noSplit_ = false;
  // Reading what the task holds writes nothing; a failing step is skipped.
  try {
    const Variant calendar = GetValue(*m_tskSelected, "Calendar");
    if (calendar.ObjectValue() != nullptr) taskCalendar_ = GetText(*calendar.ObjectValue(), "Name");
  } catch (const AutomationFailure&) {
  }
  try {
    // Both lists are searched to the end for each name, so a name that occurs in both, or twice in
    // one, is ticked everywhere.
    for (const std::string& name : AssignedResourceNames(*m_tskSelected)) {
      const std::string key = MakeUpper(name);
      for (std::size_t i = 0; i < eventItems_.size(); ++i)
        if (MakeUpper(eventItems_[i]) == key) eventTicks_[i] = true;
      for (std::size_t i = 0; i < windowItems_.size(); ++i)
        if (MakeUpper(windowItems_[i]) == key) windowTicks_[i] = true;
    }
  } catch (const AutomationFailure&) {
  }
  try {
    noSplit_ = IsNoSplitTask(*m_tskSelected);
  } catch (const AutomationFailure&) {
  }
}

// Needs a selected task. It asks the plan afresh each time and throws when the assignments can't
// be read.
bool WeatherAssignTab::HoldsResource(const std::string& name) {
  const std::string key = MakeUpper(name);
  for (const std::string& held : AssignedResourceNames(*m_tskSelected))
    if (MakeUpper(held) == key) return true;
  return false;
}

// `ticks` must be the vector that belongs to the list `item` was taken from, and the callers have
// checked the range. If the user ticks a calendar and the plan refuses the Add, the message is
// shown, HoldsResource finds no assignment, and the tick goes back to false.
void WeatherAssignTab::Tick(const std::string& calendar, bool checked, std::vector<bool>& ticks, int item) {
  if (!m_tskSelected) return;
  const std::string key = MakeUpper(calendar);
  try {
    const Ref<Dispatch> assignments = GetObjectValue(*m_tskSelected, "ResourceAssignments");
    if (checked) {
      const Ref<Dispatch> assignment = GetObjectValue(*assignments, "Add", {Variant::Text(key)});
      PutValue(*assignment, "Amount", {Variant::R8(0.0)});
    } else {
      CallMethod(*assignments, "Remove", {Variant::Text(key)});
    }
  } catch (const AutomationFailure& failure) {
    ShowWeatherMessage(failure.Description());
  }
  // The tick shows what the plan holds, whatever it answered.
  try {
    ticks[static_cast<std::size_t>(item)] = HoldsResource(key);
  } catch (const AutomationFailure&) {
    // When the plan can't be read either, the item counts as not assigned.
    ticks[static_cast<std::size_t>(item)] = false;
  }
}

void WeatherAssignTab::TickEventCalendar(int item, bool checked) {
  if (item < 0 || item >= static_cast<int>(eventItems_.size())) return;
  Tick(eventItems_[static_cast<std::size_t>(item)], checked, eventTicks_, item);
}

void WeatherAssignTab::TickWindowCalendar(int item, bool checked) {
  if (item < 0 || item >= static_cast<int>(windowItems_.size())) return;
  Tick(windowItems_[static_cast<std::size_t>(item)], checked, windowTicks_, item);
}

void WeatherAssignTab::ChooseTaskCalendar(const std::string& name) {
  if (!m_tskSelected) return;
  try {
    const Ref<Dispatch> calendar = GetObjectValue(*GetObjectValue(*plan_, "Calendars"), "Item", {Variant::Text(name)});
    // The calendar is an object, so it is set by reference. CallMember reports a refusal in its
    // result, which is turned into an exception here so that the handler below deals with both
    // kinds of failure.
    const InvokeResult put =
        CallMember(*m_tskSelected, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(calendar)});
    if (Failed(put.hr)) throw AutomationFailure(put.hr, {}, put.error ? put.error->description : std::string());
    taskCalendar_ = name;
  } catch (const AutomationFailure& failure) {
    ShowWeatherMessage(failure.Description());
    try {
      // After a refusal the name is read back from the task; if that fails too, the name shown
      // before stays.
      const Variant held = GetValue(*m_tskSelected, "Calendar");
      taskCalendar_ = held.ObjectValue() != nullptr ? GetText(*held.ObjectValue(), "Name") : std::string();
    } catch (const AutomationFailure&) {
    }
  }
}

void WeatherAssignTab::ClickNoSplit(bool checked) {
  if (selectedNode_ <= 0 || !m_tskSelected) return;
  try {
    SaveWeatherSetting(*m_tskSelected, "nosplit", checked ? "True" : "False");
    // Changed only after the plan has taken the setting, so a refusal leaves the old state.
    noSplit_ = checked;
  } catch (const AutomationFailure& failure) {
    ShowWeatherMessage(failure.Description());
  }
}

}  // namespace quel::weather
