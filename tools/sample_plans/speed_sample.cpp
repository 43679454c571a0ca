/*
 * Generates a plan of any size for speed trials, in phases of one summary and up to 99 tasks; 5000
 * gives 50 summaries and 4950 tasks. The random choices share one generator, so adding or moving a
 * draw changes everything after it. Links run from earlier to later tasks, so no loop can arise.
 */
#include "tools/sample_plans/speed_sample.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/dates/plan_dates.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "tools/sample_plans/sample_plan_builder.h"

namespace quel {

void BuildSpeedSample(SamplePlanBuilder& b, int taskCount) {
  constexpr int kPhaseSize = 100;
  // A fixed seed: the same plan on every build.
  std::mt19937 random(5000);
  std::uniform_int_distribution<int> duration(1, 15);
  std::uniform_int_distribution<int> lag(0, 2);
  std::uniform_int_distribution<int> percent(0, 99);
  const int standard = b.Plan().GetStandardCalendar();
  std::vector<int> resources;
  // The sixth character is the crew's letter, so "Crew A" gets the ID "CA".
  for (const char* name : {"Crew A", "Crew B", "Crew C", "Crew D"})
    resources.push_back(b.Resource(std::string("C") + name[5], name, 250.0));

  std::vector<int> work;
  int phase = -1;
  for (int t = 0; t < taskCount; ++t) {
    const std::string id = "T" + std::to_string(10000 + t);
    if (t % kPhaseSize == 0) {
      phase = b.Summary(id, "Phase " + std::to_string(t / kPhaseSize + 1));
      continue;
    }
    const int task = b.Task(id, "Activity " + std::to_string(t), duration(random), standard);
    b.Attach(phase, task);
    if (!work.empty()) {
      // Predecessors among the last 150 work tasks: the plan stays a
      // network of overlapping streams, not a single chain.
      const int window = std::min<int>(static_cast<int>(work.size()), 150);
      // With 400 work tasks so far, this picks from positions 250 to 399.
      std::uniform_int_distribution<int> pick(static_cast<int>(work.size()) - window,
                                              static_cast<int>(work.size()) - 1);
      const int first = work[static_cast<std::size_t>(pick(random))];
      const int chance = percent(random);
      b.Link(first, task, chance < 80 ? kLinkFinishToStart : kLinkStartToStart, lag(random));
      // The same draw decides both questions, so a second link is added only where the first is
      // finish-to-start.
      if (chance < 40) {
        const int second = work[static_cast<std::size_t>(pick(random))];
        if (second != first) b.Link(second, task, kLinkFinishToStart);
      }
    }
    if (percent(random) < 60) b.Assign(task, resources[static_cast<std::size_t>(t % 4)], 1.0 + t % 3);
    work.push_back(task);
  }
}

}  // namespace quel
