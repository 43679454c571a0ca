/*
 * Builds task IDs from the plan's settings and finds the next one not in use. The search formats a
 * number, looks the text up in the store and steps on until the look-up fails; it then advances
 * the settings and rewrites the default task's ID to match.
 */
#include "model/records/task_id_maker.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>

#include "model/records/plan_records.h"

namespace quel {

namespace {

// Numbers past the int range stop there rather than wrap round to IDs
// already given out.
std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::string FormatTaskId(std::string_view prefix, std::int64_t number, std::int32_t digits) {
  char buffer[24];
  // Negating in unsigned arithmetic keeps the lowest 64-bit value defined, where a signed negation
  // would overflow.
  const std::uint64_t magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  const std::string_view body(buffer, static_cast<std::size_t>(written.ptr - buffer));
  std::string id(prefix);
  if (number < 0) id += '-';
  // Padding counts digits only, not the sign: prefix "A", number -5 and 4 digits give "A-0005". A
  // longer number is never cut.
  if (digits > 0 && static_cast<std::size_t>(digits) > body.size())
    id.append(static_cast<std::size_t>(digits) - body.size(), '0');
  id += body;
  return id;
}

std::string MakeTaskIdPattern(const TaskIdSettings& settings, std::string_view oldPattern) {
  const std::size_t plus = oldPattern.find('+');
  std::string pattern = FormatTaskId(settings.prefix, settings.nextNumber, settings.digits);
  if (plus != std::string_view::npos) pattern += oldPattern.substr(plus);
  return pattern;
}

std::string MakeNewTaskId(PlanRecords& records, TaskIdSettings& settings) {
  const std::int64_t increment = settings.increment == 0 ? 1 : settings.increment;
  std::int64_t number = settings.nextNumber;
  std::string candidate = FormatTaskId(settings.prefix, number, settings.digits);
  int index = -1;
  // Each candidate differs from the last, so this ends after at most as many
  // steps as there are tasks.
  while (records.LookupTaskIndex(candidate, index)) {
    number += increment;
    candidate = FormatTaskId(settings.prefix, number, settings.digits);
  }
  // With the default settings and "0010" taken, "0020" is returned and nextNumber becomes 30.
  settings.nextNumber = ClampToInt32(number + increment);
  CTask& pattern = records.GetDefaultTask();
  // This runs after nextNumber has moved, so an old pattern "0010+x" becomes "0030+x" in that
  // example.
  pattern.ID = MakeTaskIdPattern(settings, pattern.ID);
  return candidate;
}

}  // namespace quel
