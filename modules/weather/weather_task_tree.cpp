/*
 * Reads the plan's tasks through automation into a flat vector of nodes that refer to each other
 * by index. Filling runs in two passes, first collecting nodes and parent IDs, then turning the
 * IDs into indices. Searching refills the vector, compacts it to the matches and renumbers the
 * parent indices. Both finish by rebuilding the child lists from the parent indices, so these must
 * be valid by then.
 */
#include "modules/weather/weather_task_tree.h"

#include <algorithm>
#include <unordered_map>

#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/weather/weather_plan_data.h"

namespace quel::weather {

namespace {

constexpr int kTaskNormal = 0;
constexpr int kTaskSummary = 1;
constexpr int kTaskStartMilestone = 2;
constexpr int kTaskHammock = 4;
constexpr int kTaskFinishMilestone = 5;

}  // namespace

int WeatherTaskIcon(int taskType, bool finished, bool critical) {
  int first = 0;
  switch (taskType) {
    case kTaskNormal: first = 1; break;
    case kTaskStartMilestone:
    case kTaskFinishMilestone: first = 4; break;
    case kTaskSummary: first = 7; break;
    case kTaskHammock: first = 10; break;
    default: return 0;
  }
  // Each type has three icons in a row: an unfinished critical summary task gets 7 + 1 = 8.
  // Finished wins over critical.
  return first + (finished ? 0 : critical ? 1 : 2);
}

void WeatherTaskTree::Fill(Dispatch& plan) {
  nodes_.clear();
  WeatherTaskNode root;
  root.text = GetText(*GetObjectValue(plan, "Information"), "Title");
  root.icon = kPlanIcon;
  nodes_.push_back(std::move(root));
  std::vector<std::string> parentIds;
  ForEachMember(*GetObjectValue(plan, "Tasks"), [&](Dispatch& task) {
    if (GetWeatherSetting(task, "tasktype", "0") != "0") return;
    WeatherTaskNode node;
    node.id = GetText(task, "ID");
    node.text = node.id + " - " + GetText(task, "Description");
    const bool finished = GetReal(*GetObjectValue(task, "Dates"), "ActualFinish") != 0.0;
    // Critical is read from the plan only for unfinished tasks.
    node.icon = WeatherTaskIcon(GetLong(task, "TaskType"), finished, !finished && GetBool(task, "Critical"));
    const Variant parent = GetValue(task, "ParentTask");
    // Pushed in step with the nodes, but the root has no entry: node n has its parent ID at n - 1.
    parentIds.push_back(parent.ObjectValue() != nullptr ? GetText(*parent.ObjectValue(), "ID") : std::string());
    nodes_.push_back(std::move(node));
  });
  // Each node placed once, under its parent's node when the tree holds it.
  std::unordered_map<std::string, int> byId;
  // With duplicate IDs, emplace keeps the first node.
  for (std::size_t n = 1; n < nodes_.size(); ++n) byId.emplace(MakeUpper(nodes_[n].id), static_cast<int>(n));
  for (std::size_t n = 1; n < nodes_.size(); ++n) {
    const auto found = parentIds[n - 1].empty() ? byId.end() : byId.find(MakeUpper(parentIds[n - 1]));
    // A task without a parent, with a parent not in the tree or naming itself goes under the root.
    nodes_[n].parent = found != byId.end() && found->second != static_cast<int>(n) ? found->second : 0;
  }
  SortChildren();
}

void WeatherTaskTree::SortChildren() {
  // After a search the nodes still carry child lists in the old numbering.
  for (WeatherTaskNode& node : nodes_) node.children.clear();
  for (std::size_t n = 1; n < nodes_.size(); ++n)
    nodes_[static_cast<std::size_t>(nodes_[n].parent)].children.push_back(static_cast<int>(n));
  // Equal texts keep their plan order.
  for (WeatherTaskNode& node : nodes_)
    std::stable_sort(node.children.begin(), node.children.end(), [this](int a, int b) {
      return CompareNoCase(nodes_[static_cast<std::size_t>(a)].text, nodes_[static_cast<std::size_t>(b)].text) < 0;
    });
}

void WeatherTaskTree::Find(Dispatch& plan, const std::string& text) {
  Fill(plan);
  if (text.empty()) return;
  const std::string wanted = MakeUpper(text);
  std::vector<bool> kept(nodes_.size(), false);
  kept[0] = true;
  for (std::size_t n = 1; n < nodes_.size(); ++n)
    kept[n] = MakeUpper(nodes_[n].text).find(wanted) != std::string::npos;
  // The nearest kept ancestor of each node; nodes renumbered in order.
  std::vector<int> renumbered(nodes_.size(), -1);
  std::vector<WeatherTaskNode> result;
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    if (!kept[n]) continue;
    int parent = nodes_[n].parent;
    while (parent > 0 && !kept[static_cast<std::size_t>(parent)]) parent = nodes_[static_cast<std::size_t>(parent)].parent;
    // The move leaves the old node's parent index readable, which later climbs through it rely on.
    WeatherTaskNode node = std::move(nodes_[n]);
    node.parent = n == 0 ? -1 : std::max(parent, 0);
    // If only tasks 1 and 3 match, they become 1 and 2.
    renumbered[n] = static_cast<int>(result.size());
    result.push_back(std::move(node));
  }
  // A parent may come after its child in plan order: renumber at the end.
  for (std::size_t n = 1; n < result.size(); ++n) {
    const int old = result[n].parent;
    result[n].parent = old > 0 ? renumbered[static_cast<std::size_t>(old)] : 0;
  }
  nodes_ = std::move(result);
  SortChildren();
}

}  // namespace quel::weather
