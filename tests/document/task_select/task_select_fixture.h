#pragma once
// A plan for the task selector's tests: summaries in two levels, a top-level
// task and tasks whose IDs begin alike.
//
//   S1 "Alpha"        summary
//     S1A "Middle"    summary
//       A10 "Alpha ten"
//     A11 "Other"
//   S2 "Second"       summary
//     B1 "Bee"
//   A100 "Found it"
//   A1 "One"
#include <string>
#include <vector>

#include "document/task_select/task_selector.h"
#include "model/fields/task_schedule_fields.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

class TaskSelectFixture : public PlanComponentsTest {
 protected:
  TaskSelectFixture() {
    const auto add = [this](const std::string& id, const std::string& description) {
      const int task = AddTask(id, 2);
      Task(task).Description = description;
      return task;
    };
    s1 = add("S1", "Alpha");
    s1a = add("S1A", "Middle");
    a10 = add("A10", "Alpha ten");
    a11 = add("A11", "Other");
    s2 = add("S2", "Second");
    b1 = add("B1", "Bee");
    a100 = add("A100", "Found it");
    a1 = add("A1", "One");
    Attach(s1, s1a);
    Attach(s1a, a10);
    Attach(s1, a11);
    Attach(s2, b1);
    document->RecalcOutlineLevels();
  }
  void Attach(int parent, int child) {
    ASSERT_TRUE(document->AttachChildTask(parent, child));
    Task(parent).TaskType = kTaskSummary;
  }
  // The texts of the items under `parent` (-1: the top), in order.
  std::vector<std::string> SelectorChildTexts(const TaskTreeModel& tree, int parent) const {
    std::vector<std::string> texts;
    for (const int item : parent < 0 ? tree.TopItems() : tree.Item(parent).children) texts.push_back(tree.ItemText(item));
    return texts;
  }

  int s1 = -1, s1a = -1, a10 = -1, a11 = -1, s2 = -1, b1 = -1, a100 = -1, a1 = -1;
};

}  // namespace quel
