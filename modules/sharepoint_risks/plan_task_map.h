#pragma once
// The plan's tasks by Project Server task number, asked once for each link
// of each risk. The tasks are kept in one array sorted by number, so tens
// of thousands of lookups read a few pages rather than a node each.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quel::sharepoint {

class PlanTaskMap {
 public:
  // A task left out: a later task of a number an earlier one has.
  struct LeftOut {
    std::string id;
    std::int32_t number = 0;
    std::string keptId;
  };

  // Tasks in plan order; Finish after the last.
  void Add(std::int32_t number, std::string id);
  // Sorts the tasks; of equal numbers the first added stays. Gives the
  // others in the order they were added.
  std::vector<LeftOut> Finish();

  // The task ID of the number as the server's text gives it ("1234", as
  // the number is written in decimal); null when no task has it.
  const std::string* Find(std::string_view number) const;

 private:
  struct Task {
    std::int32_t number = 0;
    std::uint32_t order = 0;
    std::string id;
  };
  std::vector<Task> tasks_;
};

}  // namespace quel::sharepoint
