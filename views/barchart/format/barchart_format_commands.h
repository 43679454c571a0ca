#pragma once
// The Gantt view's format commands that need no dialog: zoom in and out and
// the timescale menu's levels (undo steps), the show/hide switches of the
// chart's layers, bold, italic and underline of the selected tasks, the
// current column's justification, the sheet's display font size and the
// timescale synchronisation.
#include <functional>

namespace quel {

class CommandTarget;
class CViewBarchart;

inline constexpr int kZoomInCommand = 33102;
inline constexpr int kZoomOutCommand = 33103;
inline constexpr int kFirstTimescaleLevelCommand = 33298;
inline constexpr int kBoldCommand = 35750;
inline constexpr int kLeftJustifyCommand = 35753;
inline constexpr int kShowHideRisksCommand = 35758;
inline constexpr int kShowHideLinksCommand = 35759;
inline constexpr int kShowHideFloatCommand = 35760;
inline constexpr int kShowHideDowntimeCommand = 35761;
inline constexpr int kShowHideBaselineCommand = 35767;
inline constexpr int kIncreaseFontCommand = 33007;
inline constexpr int kReduceFontCommand = 33008;
inline constexpr int kSynchronizeTimescalesCommand = 33085;

// Bit 1, 2 or 4 (bold, italic, underline) of the selected tasks' style
// words: on for all unless all share one word that has it, then forced off.
// The plan is marked modified (the style is saved with it) but no undo step
// is made. False when no task row is selected.
bool ToggleTaskTextStyle(CViewBarchart& view, int styleBit);
// 0 none, 1 checked: all selected tasks share a word with the bit.
int TaskTextStyleCheck(CViewBarchart& view, int styleBit);

// Synchronize Timescales switched: on, the other synchronised views of the
// view's sheet send it their timescale and dividers at once.
void ToggleSynchronizeTimescales(CViewBarchart& view);

// `activeBarchart` gives the plan window's active Gantt view, or null.
void RegisterBarchartFormatCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart);

}  // namespace quel
