#pragma once
// The "Assign to Tasks" tab's task tree without its widget: the plan as
// the root and its ordinary tasks (weather "tasktype" "0") under their
// parents, children sorted by text, each with its icon by type and state;
// Find keeps the tasks whose text holds the find text, each under its
// nearest kept ancestor. The root is node 0 and keyed apart from the tasks,
// so a plan titled like a task ID is no trouble.
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel::weather {

// Icons 1-12 by task type and state (finished green, critical red, else
// blue), 13 the plan; 0 none (monitor tasks).
inline constexpr int kPlanIcon = 13;
int WeatherTaskIcon(int taskType, bool finished, bool critical);

struct WeatherTaskNode {
  std::string id;  // empty for the root
  std::string text;
  int icon = 0;
  int parent = -1;
  std::vector<int> children;
};

class WeatherTaskTree {
 public:
  // FillTaskTree: every node again from the plan (one settings read a task).
  void Fill(Dispatch& plan);
  // Find: filled again, then only the root and the matching tasks are kept
  // (case-insensitive; an empty text keeps every node).
  void Find(Dispatch& plan, const std::string& text);
  const std::vector<WeatherTaskNode>& Nodes() const { return nodes_; }

 private:
  void SortChildren();

  std::vector<WeatherTaskNode> nodes_;
};

}  // namespace quel::weather
