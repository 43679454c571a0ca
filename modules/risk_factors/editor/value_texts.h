#pragma once
// The texts of the risk factor editor's cells: a committed percentage in its
// shown form, a factor's numbers as the grid shows them, and the number of
// a "Correlated to" cell.
#include <optional>
#include <string>

namespace quel::riskfactors {

// What a commit makes of a value cell: empty → "100.00%", "95" →
// "95.00%", "95.5" → "95.50%"; other forms (".5%", "95.500%") stay.
std::string CommittedValueText(std::string text);
// A percentage with two decimals and "%", always with the point.
std::string PercentCellText(double value);
// The cell as a whole number; none for any other text.
std::optional<int> WholeNumberText(const std::string& text);
// The same, with 0 for a text that is no whole number.
int WholeNumberOrZero(const std::string& text);
// The text without its last character (a whole UTF-8 sequence).
std::string WithoutLastCharacter(const std::string& text);

}  // namespace quel::riskfactors
