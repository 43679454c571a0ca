#pragma once
// The settings of a logic view, a Gantt or PERT view that shows the trace
// around the task selected in another view of its sheet: what the "Logic
// View Settings" dialog edits, its enabling and checking rules, and the
// count of views a logic view can follow.
#include <array>
#include <optional>
#include <string>

#include "core/colour_ref.h"

namespace quel {

class CBrenmoDoc;

inline constexpr int kMaxLogicLevels = 99;
inline constexpr char kLogicViewKindGantt = 'b';
inline constexpr char kLogicViewKindPert = 'p';

struct LogicViewSettings {
  bool logicView = false;
  bool showParents = false;
  int backwardLevels = 1;
  int forwardLevels = 1;
  // Align horizontally, track logic within itself, align vertically, order
  // by predecessors then successors.
  std::array<bool, 4> options{};
  ColourRef highlighter = MakeRgb(255, 255, 0);
  char viewKind = kLogicViewKindGantt;
};
inline constexpr int kLogicAlignHorizontally = 0;
inline constexpr int kLogicTrackSelf = 1;
inline constexpr int kLogicAlignVertically = 2;
inline constexpr int kLogicPredThenSucc = 3;

// The counts, the options and the highlighter follow the logic view switch;
// "Show parent tasks" also needs a Gantt view.
bool LogicControlsEnabled(const LogicViewSettings& settings);
bool LogicShowParentsEnabled(const LogicViewSettings& settings);
// A stored count out of range comes back as the nearest of 0 and 99.
int ClampLogicLevels(int levels);
// The message that refuses a count typed out of range; none for a good one.
std::optional<std::string> LogicLevelsError(int levels);
// The plan's Gantt and PERT views.
int CountLogicCapableViews(const CBrenmoDoc& document);
// Message 6792 is due: the view is made a logic view with no other view to
// follow. The setting is kept either way.
bool IsLonelyLogicView(const CBrenmoDoc& document, const LogicViewSettings& settings);

}  // namespace quel
