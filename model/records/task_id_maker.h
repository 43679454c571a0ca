#pragma once
// New task IDs: the plan's prefix followed by its next number, zero-padded
// to its digit count ("0010", "0020", ... with the settings of a new plan),
// skipping IDs that tasks already have.
#include <cstdint>
#include <string>
#include <string_view>

namespace quel {

class PlanRecords;

// The plan's ID settings.
struct TaskIdSettings {
  std::string prefix;
  std::int32_t nextNumber = 10;
  std::int32_t digits = 4;
  std::int32_t increment = 10;
};

// The prefix and the number written with at least `digits` digits (a
// negative number keeps its sign in front of the padding).
std::string FormatTaskId(std::string_view prefix, std::int64_t number, std::int32_t digits);

// Returns an ID no task of the plan has and moves nextNumber past it. The
// default task's ID (the ID pattern) becomes the prefix, the new next
// number and the old pattern's text from its first '+' on. An increment of
// 0 counts as 1, so the search always ends.
std::string MakeNewTaskId(PlanRecords& records, TaskIdSettings& settings);

// The ID pattern for the settings as they stand: the prefix, the next
// number, then the old pattern's text from its first '+' on (nothing when
// it has none).
std::string MakeTaskIdPattern(const TaskIdSettings& settings, std::string_view oldPattern);

}  // namespace quel
