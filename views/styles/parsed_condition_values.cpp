#include "views/styles/parsed_condition_values.h"

namespace quel {

namespace {

// A map of readings no larger than this keeps every text it sees; past it,
// texts are read again (durations read from many different task texts).
constexpr std::size_t kKeptReadings = 64;

template <typename Value, typename Read>
Value KeptReading(std::map<std::string, Value, std::less<>>& kept, std::string_view text, int& reads, Read read) {
  if (const auto found = kept.find(text); found != kept.end()) return found->second;
  ++reads;
  const Value value = read(text);
  if (kept.size() < kKeptReadings) kept.emplace(std::string(text), value);
  return value;
}

}  // namespace

int ParsedConditionValues::ParseDate(std::string_view text) const {
  return KeptReading(dates_, text, reads_, [this](std::string_view t) { return values_.ParseDate(t); });
}

int ParsedConditionValues::DurationSubUnits(std::string_view text) const {
  return KeptReading(durations_, text, reads_, [this](std::string_view t) { return values_.DurationSubUnits(t); });
}

double ParsedConditionValues::ParseNumber(std::string_view text) const {
  return KeptReading(numbers_, text, reads_, [this](std::string_view t) { return values_.ParseNumber(t); });
}

}  // namespace quel
