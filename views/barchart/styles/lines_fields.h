#pragma once
// What the "Lines" dialog edits of a Gantt view: the ruled line after every
// so many tasks, the line above summary tasks down to an outline level, and
// the alternate row colours. The dialog shows the level counted from 1; the
// view holds it counted from 0.
#include "core/colour_ref.h"

namespace quel {

class BarchartSettings;
class CViewBarchart;

struct LinesFields {
  static constexpr int kMinimumEvery = 1;
  static constexpr int kMaximumEvery = 10;
  static constexpr int kMinimumLevel = 0;
  static constexpr int kMaximumLevel = 255;
  // Line styles 0 (no line) to 7.
  static constexpr int kLineStyles = 8;

  bool ruleEvery = true;
  int everyCount = 1;
  int everyStyle = 3;
  ColourRef everyColour = 0xC0C0C0;
  bool ruleAboveLevel = false;
  int level = 1;
  int levelStyle = 3;
  ColourRef levelColour = 0xC0C0C0;
  bool alternateRows = true;
  ColourRef rowColour1 = 0xF2F8E6;
  ColourRef rowColour2 = 0xD8FFFF;

  static LinesFields FromSettings(const BarchartSettings& settings);
  void ApplyTo(BarchartSettings& settings) const;
  static bool EveryValid(int count) { return count >= kMinimumEvery && count <= kMaximumEvery; }
  static bool LevelValid(int level) { return level >= kMinimumLevel && level <= kMaximumLevel; }
};

// The dialog's OK on the view: one undo step "Format Lines", always.
void TakeLinesFields(CViewBarchart& view, const LinesFields& fields);

}  // namespace quel
