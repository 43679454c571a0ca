#pragma once
// The lags of Link Tasks: the plan's zero duration the dialog opens with,
// the check a lag text passes on leaving its box (the plan's duration
// parser, leads allowed, its messages shown) and the whole number an
// up-down writes. What the dialog returns for the command to link.
#include <optional>
#include <string>
#include <string_view>

namespace quel {

class CBrenmoDoc;

inline constexpr int kSerialLinkFinishToStart = 0;
inline constexpr int kSerialLinkStartToStart = 1;
inline constexpr int kSerialLinkFinishToFinish = 2;
// A start-to-start and a finish-to-finish link between the same two tasks.
inline constexpr int kSerialLinkLadder = 3;

inline constexpr int kLagUpDownMinimum = -1000;
inline constexpr int kLagUpDownMaximum = 1000;

struct SerialLinkChoice {
  // -1 when no kind was checked.
  int kind = kSerialLinkFinishToStart;
  // The lag of the kind's row; Ladder's start-to-start lag.
  std::string lag;
  // Ladder's finish-to-finish lag.
  std::string secondLag;
};

// A duration of 0 in the plan's unit.
std::string ZeroLagText(const CBrenmoDoc& plan);
// The lag in the plan's own form; empty, with the parser's message shown
// when asked, for a text it refuses.
std::optional<std::string> PlanFormOfLag(const CBrenmoDoc& plan, std::string_view text, bool showErrors);
// What an up-down writes after a step from the text's whole number (0 when
// it begins with none), kept within -1000 to 1000.
std::string StepLagUpDown(std::string_view text, int step);

}  // namespace quel
