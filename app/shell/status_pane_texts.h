#pragma once
// The texts of the main window's status bar panes: 0 messages (stretching),
// 1 filter, 2 sort, 3 costs, 4 plan finish. Fitted panes show their text
// with two blanks on each side.
#include <array>
#include <functional>
#include <string>

namespace quel {

inline constexpr int kStatusPaneCount = 5;
// Widths in pixels after a reset; pane 0 stretches from its width.
inline constexpr std::array<int, kStatusPaneCount> kStatusPaneWidths = {100, 130, 130, 450, 150};
inline constexpr int kFilterPane = 1;
inline constexpr int kSortPane = 2;
inline constexpr int kCostPane = 3;
inline constexpr int kFinishPane = 4;

std::string PadStatusPaneText(const std::string& text);
std::string FilterPaneText(const std::string& filterName);
std::string SortPaneText(const std::string& sortName);
// "Actual: %s   Remaining: %s   Total: %s", each cost written by the plan's
// cost format.
std::string CostPaneText(double actual, double remaining, const std::function<std::string(double)>& formatCost);

}  // namespace quel
