#pragma once
// What the quick-risk dialogs read from their boxes and offer in their
// lists: whole numbers and numbers checked as dialogs check them (a message
// names what was wrong), and the distributions the dialogs offer.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class PlanNumberFormat;

// The whole number of the text (blanks around it allowed) when it lies in
// [minimum, maximum]: an empty message. Otherwise "Please enter an
// integer." or the range message, with `value` unchanged.
std::string ReadDialogInteger(std::string_view text, int minimum, int maximum, int& value);
// A number in the plan's form (or with a point): an empty message, or
// "Please enter a number." with `value` unchanged.
std::string ReadDialogNumber(std::string_view text, const PlanNumberFormat& numbers, double& value);

// A distribution a dialog lists: its name and type code.
struct QuickRiskDistribution {
  std::string name;
  int type = 0;
};
// The duration page's four (Triangle, Uniform, BetaPert, Enhanced); a
// stored position means the same distribution on the templated page.
const std::vector<int>& DurationQuickRiskTypes();
// The resource dialog's three (Triangle, Uniform, BetaPert).
const std::vector<int>& ResourceQuickRiskTypes();
// The types with their names from the distribution name list.
std::vector<QuickRiskDistribution> QuickRiskDistributions(const std::vector<int>& types);

}  // namespace quel
