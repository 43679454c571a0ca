/*
 * Converts the view's line settings to dialog values and back, then hands the write to
 * TakeLayoutFormat as its change. Only reading clamps; ApplyTo stores what it is given, so ranges
 * must be checked beforehand.
 */
#include "views/barchart/styles/lines_fields.h"

#include <algorithm>

#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/styles/layout_format_step.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Keeps a stored style inside the list of 0 to 7: 9 becomes 7 and -1 becomes 0. Pressing OK then
// stores the clamped value.
int StyleIndex(int style) { return std::clamp(style, 0, LinesFields::kLineStyles - 1); }

}  // namespace

LinesFields LinesFields::FromSettings(const BarchartSettings& s) {
  LinesFields f;
  f.ruleEvery = s.m_ruleLineOn != 0;
  f.everyCount = s.m_ruleLineEvery;
  f.everyStyle = StyleIndex(s.m_ruleLineStyle);
  f.everyColour = s.m_ruleLineColour;
  f.ruleAboveLevel = s.m_ruleAboveLevelOn != 0;
  // A stored 0 shows as 1, and ApplyTo subtracts the 1 again; the lowest level allowed, 0, is
  // stored as -1.
  f.level = s.m_ruleAboveLevel + 1;
  f.levelStyle = StyleIndex(s.m_summaryRuleStyle);
  f.levelColour = s.m_summaryRuleColour;
  f.alternateRows = s.m_alternateRows != 0;
  f.rowColour1 = s.m_alternateRowColour1;
  f.rowColour2 = s.m_alternateRowColour2;
  return f;
}

void LinesFields::ApplyTo(BarchartSettings& s) const {
  s.m_ruleLineOn = ruleEvery ? 1 : 0;
  s.m_ruleLineEvery = everyCount;
  s.m_ruleLineStyle = everyStyle;
  s.m_ruleLineColour = everyColour;
  s.m_ruleAboveLevelOn = ruleAboveLevel ? 1 : 0;
  s.m_ruleAboveLevel = level - 1;
  s.m_summaryRuleStyle = levelStyle;
  s.m_summaryRuleColour = levelColour;
  s.m_alternateRows = alternateRows ? 1 : 0;
  s.m_alternateRowColour1 = rowColour1;
  s.m_alternateRowColour2 = rowColour2;
}

void TakeLinesFields(CViewBarchart& view, const LinesFields& fields) {
  TakeLayoutFormat(view, kStrFormatLinesUndo, [&fields](BarchartSettings& settings) { fields.ApplyTo(settings); });
}

}  // namespace quel
