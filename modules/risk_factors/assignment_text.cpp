/*
 * Takes apart, edits and rebuilds the assignment text of a task. ExtractAssignmentGroup yields a
 * bare comma list, the list functions test or change it, and BuildAssignmentText puts the two
 * lists together again. Reading into numbers goes through ReadItems, which gathers values, rejects
 * and repeats in one AssignmentReading. Nothing is kept between calls.
 */
#include "modules/risk_factors/assignment_text.h"

#include <cmath>

#include "core/dates/number_conversion.h"
#include "core/text.h"

namespace quel::riskfactors {

namespace {

std::string WithoutChars(std::string_view text, std::string_view chars) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (chars.find(c) == std::string_view::npos) out.push_back(c);
  return out;
}

bool IsItemBoundary(std::string_view list, std::size_t at, bool before) {
  // Spaces beside a boundary do not count; the next non-space character
  // must be one of the separators, or the list must end there.
  if (before) {
    while (at > 0 && list[at - 1] == ' ') --at;
    return at == 0 || list[at - 1] == '(' || list[at - 1] == ',' || list[at - 1] == ')';
  }
  while (at < list.size() && list[at] == ' ') ++at;
  return at == list.size() || list[at] == '(' || list[at] == ',' || list[at] == ')';
}

// Tries each occurrence until one has a boundary on both sides. Looking for 2 in "12,22" meets
// three digits 2, each with another digit beside it, and finds nothing.
std::size_t FindWholeItem(std::string_view list, std::string_view number) {
  if (number.empty()) return std::string_view::npos;
  for (std::size_t at = list.find(number); at != std::string_view::npos; at = list.find(number, at + 1)) {
    if (IsItemBoundary(list, at, true) && IsItemBoundary(list, at + number.size(), false)) return at;
  }
  return std::string_view::npos;
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // The part after the last comma is added too, so empty text gives one empty item and "1,"
    // gives two items; callers skip or handle the empty ones.
    items.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

void ReadItems(std::string_view group, std::int32_t factorCount, AssignmentReading& reading) {
  if (Trim(group).empty()) return;
  for (std::string_view raw : SplitCommas(group)) {
    const std::string item = Trim(raw);
    if (item.empty()) continue;
    const std::int32_t number = ReadAssignmentNumber(item);
    // The range test comes before the repeat test, so an invalid item is listed each time it
    // occurs. With a count of 5, "3,1,3,9" gives numbers 3 and 1, one duplicate and "9" as
    // invalid.
    if (factorCount >= 0 && (number < 1 || number > factorCount)) {
      reading.invalid.push_back(item);
      continue;
    }
    bool seen = false;
    for (std::int32_t known : reading.numbers) seen = seen || known == number;
    if (seen)
      ++reading.duplicates;
    else
      reading.numbers.push_back(number);
  }
}

}  // namespace

// For "(1,4(P));(2)" the parallel group is "1,4" and the series group "2". The "(P)" mark decides:
// without it the whole text is series, and a semicolon has no meaning.
std::string ExtractAssignmentGroup(std::string_view text, bool series) {
  const bool hasParallel = text.find("(P)") != std::string_view::npos;
  const std::size_t semicolon = text.find(';');
  if (series) {
    if (!hasParallel) return WithoutChars(text, "()");
    if (semicolon == std::string_view::npos) return {};
    return WithoutChars(Trim(text.substr(semicolon + 1)), "()");
  }
  if (!hasParallel) return {};
  // Without a semicolon the position is npos, so substr takes the whole text.
  return WithoutChars(Trim(text.substr(0, semicolon)), "()P");
}

std::string BuildAssignmentText(std::string_view parallel, std::string_view series) {
  const std::string p = Trim(parallel);
  const std::string s = Trim(series);
  std::string text;
  if (!p.empty()) text = "(" + p + "(P))";
  if (!s.empty()) text += (text.empty() ? "(" : ";(") + s + ")";
  return text;
}

bool ListContainsNumber(std::string_view list, std::string_view number) {
  return FindWholeItem(list, number) != std::string_view::npos;
}

std::string RemoveNumberFromList(std::string_view list, std::string_view number) {
  const std::size_t at = FindWholeItem(list, number);
  if (at == std::string_view::npos) return std::string(list);
  std::size_t from = at;
  std::size_t to = at + number.size();
  const std::size_t commaAfter = list.find(',', to);
  // One comma goes with the number: the following one if there is any, otherwise the one before.
  // From "1,2,3", removing 2 leaves "1,3" and removing 3 leaves "1,2"; a sole item leaves nothing.
  if (commaAfter != std::string_view::npos) {
    to = commaAfter + 1;
  } else {
    const std::size_t commaBefore = list.rfind(',', at);
    if (commaBefore == std::string_view::npos) return {};
    from = commaBefore;
  }
  return std::string(list.substr(0, from)) + std::string(list.substr(to));
}

std::string ShiftRiskFactorNumbers(std::string_view list, int deleted) {
  if (list.empty()) return {};
  std::string out;
  bool first = true;
  for (std::string_view item : SplitCommas(list)) {
    long long number = ParseIntegerPrefix(item);
    // With 3 deleted, "2,3,5" becomes "2,3,4". The deleted number itself is not taken out here.
    if (number > deleted) --number;
    if (!first) out += ",";
    out += std::to_string(number);
    first = false;
  }
  return out;
}

std::int32_t ReadAssignmentNumber(std::string_view item) {
  const double value = ParseDoublePrefix(item);
  // The limit lies below the largest 32-bit integer, so the cast cannot overflow; larger or
  // non-finite values read as 0.
  if (!std::isfinite(value) || std::fabs(value) > 2.0e9) return 0;
  return static_cast<std::int32_t>(std::nearbyint(value));
}

AssignmentReading ReadAssignmentGroup(std::string_view group, std::int32_t factorCount) {
  AssignmentReading reading;
  ReadItems(group, factorCount, reading);
  return reading;
}

std::string RemoveItemsFromGroup(std::string_view group, const std::vector<std::string>& items) {
  // A working copy, because each match uses up its entry: dropping one "2" from "2,3,2" leaves
  // "3,2". Items are compared as trimmed text, the form in which AssignmentReading lists invalid
  // ones.
  std::vector<std::string> dropping = items;
  std::string out;
  for (std::string_view raw : SplitCommas(group)) {
    const std::string item = Trim(raw);
    bool drop = false;
    for (auto it = dropping.begin(); it != dropping.end(); ++it) {
      if (*it == item) {
        dropping.erase(it);
        drop = true;
        break;
      }
    }
    if (drop || item.empty()) continue;
    if (!out.empty()) out += ",";
    out += item;
  }
  return out;
}

AssignmentReading ReadAllAssignments(std::string_view text) {
  AssignmentReading reading;
  // Both calls fill the same reading, so a number standing in both groups is kept once and counted
  // as a duplicate: "(1,4(P));(4)" gives 4, 1 and one duplicate.
  ReadItems(ExtractAssignmentGroup(text, true), -1, reading);
  ReadItems(ExtractAssignmentGroup(text, false), -1, reading);
  return reading;
}

std::string JoinNumbers(const std::vector<std::int32_t>& numbers) {
  std::string out;
  for (std::int32_t number : numbers) {
    if (!out.empty()) out += ",";
    out += std::to_string(number);
  }
  return out;
}

}  // namespace quel::riskfactors
