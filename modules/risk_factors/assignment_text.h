#pragma once
// The text a task keeps its risk factor assignments in (its user field
// "RiskFactors"): two comma-separated lists of risk factor numbers, the
// parallel group marked "(P)", written as "(1,4(P));(2)". Text typed by hand
// without "(P)" is the series group. Pure text work, no plan.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quel::riskfactors {

// One group without its parentheses; empty when the text has none.
std::string ExtractAssignmentGroup(std::string_view text, bool series);
// The canonical text of both groups (parallel first); empty for none.
std::string BuildAssignmentText(std::string_view parallel, std::string_view series);

// Whether the number stands in the list as a whole item (so 2 is not in
// 12,22).
bool ListContainsNumber(std::string_view list, std::string_view number);
// The list without the first whole-item occurrence and its comma.
std::string RemoveNumberFromList(std::string_view list, std::string_view number);
// Every number above the deleted one moves down by one.
std::string ShiftRiskFactorNumbers(std::string_view list, int deleted);

// An item's number: its leading number rounded to whole, halves to even;
// 0 when it starts with none.
std::int32_t ReadAssignmentNumber(std::string_view item);

// What reading one group (or both) found.
struct AssignmentReading {
  std::vector<std::int32_t> numbers;   // in text order, each once
  std::vector<std::string> invalid;    // items outside 1..count (range checked only)
  int duplicates = 0;                  // repeated numbers ignored
};
// Splits the group at commas and reads each non-empty item. With a factor
// count >= 0 a number outside 1..count is listed as invalid and left out;
// with -1 no range is checked.
AssignmentReading ReadAssignmentGroup(std::string_view group, std::int32_t factorCount);
// The group without the given items (each the first time it stands there).
std::string RemoveItemsFromGroup(std::string_view group, const std::vector<std::string>& items);
// Both groups as one list, series first, without range check.
AssignmentReading ReadAllAssignments(std::string_view text);
// The canonical text with every number in `kept`: what a task's text says
// once invalid and repeated numbers are gone.
std::string JoinNumbers(const std::vector<std::int32_t>& numbers);

}  // namespace quel::riskfactors
