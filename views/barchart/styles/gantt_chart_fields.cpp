/*
 * Translates the chart settings into plain dialog values and back, and works out where the right
 * splitter goes when the chart is shown or hidden. FromSettings and ApplyTo mirror each other:
 * flags become bools, link widths become list indexes, and the downtime and curtain modes are each
 * split into a shown flag and a choice. Some stored values have no matching choice; ApplyTo skips
 * or clamps these, so a change to one direction needs the matching change in the other.
 */
#include "views/barchart/styles/gantt_chart_fields.h"

#include <algorithm>

#include "views/barchart/settings/barchart_settings.h"

namespace quel {

namespace {

constexpr int kChartAreaEdgeMargin = 4;
constexpr int kNarrowChartWidth = 40;

// Letter case carries meaning in the downtime mode, so these helpers handle just the ASCII letters
// the mode uses.
bool IsLowerCase(char16_t c) { return c >= u'a' && c <= u'z'; }
char16_t ToLowerCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }
char16_t ToUpperCase(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// List index 0 stands for width 1. Out-of-range widths are pulled to the nearest end, so a stored
// width of 0 reads as index 0 and is written back as 1.
int WidthIndex(int width) { return std::clamp(width - 1, 0, GanttChartFields::kLinkWidths - 1); }
int WidthOfIndex(int index) { return std::clamp(index, 0, GanttChartFields::kLinkWidths - 1) + 1; }
std::uint32_t Flag(bool on) { return on ? 1U : 0U; }

}  // namespace

GanttChartFields GanttChartFields::FromSettings(const BarchartSettings& s) {
  GanttChartFields f;
  f.showGanttChart = s.m_showGanttChart != 0;
  f.useColourBeforeDataDate = s.m_useColourBeforeDataDate != 0;
  f.colourBeforeDataDate = s.m_colourBeforeDataDate;
  f.colourAfterDataDate = s.m_colourAfterDataDate;
  // The setting says to use individual styles while the field says to ignore them, so the value is
  // inverted here and again in ApplyTo.
  f.ignoreIndividualStyles = s.m_useIndividualStyles == 0;
  f.customBarsOnly = s.m_customBarsOnly != 0;
  f.criticalityAtStart = s.m_showCriticalityAtStart != 0;
  f.floatDisplay = std::clamp(s.m_floatDisplay, 0, 2);
  // A stored value above 2 has no matching choice and becomes -1, which ApplyTo recognises and
  // leaves out, so the stored value survives a round trip.
  f.percentCompleteDisplay = s.m_percentCompleteDisplay <= 2 ? s.m_percentCompleteDisplay : -1;
  f.highlightConstraintDates = s.m_highlightConstraintDates != 0;
  f.showBaseline = s.m_showBaseline != 0;
  f.baselineMode = s.m_baselineMode;
  // One letter holds two answers: lower case means downtime is shown, and 'b' in either case means
  // in front. 'B' therefore reads as hidden but in front.
  f.showDowntime = IsLowerCase(s.m_downtimeMode);
  f.downtimeInFront = ToLowerCase(s.m_downtimeMode) == u'b';
  f.downtimeExceptionsOnly = s.m_downtimeExceptionsOnly != 0;
  f.downtimeStyle = s.m_downtimeStyleA;
  // Mode 0 is off and mode 1 is the first position, so the position is the mode less one. The
  // clamp brings the -1 of an off curtain up to 0.
  f.showCurtain = s.m_curtainMode != 0;
  f.curtainCalendar = s.m_curtainCalendarIndex;
  // The first position shows while the curtain is off.
  f.curtainPosition = std::clamp(static_cast<int>(s.m_curtainMode) - 1, 0, kCurtainPositions - 1);
  f.curtainStyle = s.m_downtimeStyleB;
  f.showLinks = s.m_showLinks != 0;
  f.linksBehindTasks = s.m_linksBehindTasks != 0;
  f.linkColour = s.m_linkColour;
  f.linkWidthIndex = WidthIndex(s.m_linkWidth);
  f.drivingLinkColour = s.m_drivingLinkColour;
  f.drivingLinkWidthIndex = WidthIndex(s.m_drivingLinkWidth);
  f.drivingLinksOnly = s.m_drivingLinksOnly != 0;
  f.curvedLinks = s.m_curvedLinks != 0;
  f.childLinksUnderRollup = s.m_showChildLinksUnderRollup != 0;
  f.offPageLinks = s.m_showOffPageLinks != 0 ? 1 : 0;
  f.showDistributions = s.m_showDistributions != 0;
  f.distributionColour = s.m_distributionColour;
  f.distributionTransparency = s.m_distributionTransparency;
  f.highlightRiskLinks = s.m_highlightRiskLinks != 0;
  f.branchLinkColour = s.m_branchLinkColour;
  f.branchLinkWidthIndex = WidthIndex(s.m_branchLinkWidth);
  f.branchLozengeColour = s.m_branchLozengeColour;
  f.branchTextColour = s.m_branchTextColour;
  f.showExistencePercent = s.m_showExistencePercent != 0;
  f.existenceLozengeColour = s.m_existenceLozengeColour;
  f.existenceTextColour = s.m_existenceTextColour;
  return f;
}

// The reverse of the split in FromSettings: position 0 gives mode 1. A hidden curtain gives 0
// whatever its position, so the chosen position is not stored while it is off.
int GanttChartFields::CurtainMode() const {
  if (!showCurtain) return 0;
  return std::clamp(curtainPosition, 0, kCurtainPositions - 1) + 1;
}

void GanttChartFields::ApplyTo(BarchartSettings& s, const std::vector<std::string>& calendarNames) const {
  s.m_showGanttChart = Flag(showGanttChart);
  s.m_useColourBeforeDataDate = Flag(useColourBeforeDataDate);
  s.m_colourBeforeDataDate = colourBeforeDataDate;
  s.m_colourAfterDataDate = colourAfterDataDate;
  s.m_useIndividualStyles = Flag(!ignoreIndividualStyles);
  s.m_customBarsOnly = Flag(customBarsOnly);
  s.m_showCriticalityAtStart = Flag(criticalityAtStart);
  s.m_floatDisplay = std::clamp(floatDisplay, 0, 2);
  // Values outside 0 to 2, including the -1 for an unknown stored value, leave the setting as it
  // is.
  if (percentCompleteDisplay >= 0 && percentCompleteDisplay <= 2)
    s.m_percentCompleteDisplay = static_cast<std::uint8_t>(percentCompleteDisplay);
  s.m_highlightConstraintDates = Flag(highlightConstraintDates);
  s.m_showBaseline = Flag(showBaseline);
  // FromSettings copies the mode unchecked, so a letter other than these three may be held here;
  // the stored mode is then kept.
  if (baselineMode == u'o' || baselineMode == u's' || baselineMode == u'u') s.m_baselineMode = baselineMode;
  const char16_t downtime = downtimeInFront ? u'b' : u'f';
  // Hiding downtime only changes the case, so the choice of front or behind is remembered: in
  // front but hidden is stored as 'B'.
  s.m_downtimeMode = showDowntime ? downtime : ToUpperCase(downtime);
  s.m_downtimeExceptionsOnly = Flag(downtimeExceptionsOnly);
  s.m_downtimeStyleA = downtimeStyle;
  s.m_curtainMode = static_cast<std::uint8_t>(CurtainMode());
  // The index and the name describe the same calendar and are written together. An index outside
  // the list, such as -1, leaves both as they were.
  if (curtainCalendar >= 0 && static_cast<std::size_t>(curtainCalendar) < calendarNames.size()) {
    s.m_curtainCalendarIndex = curtainCalendar;
    s.m_curtainCalendarName = calendarNames[static_cast<std::size_t>(curtainCalendar)];
  }
  s.m_downtimeStyleB = curtainStyle;
  s.m_showLinks = Flag(showLinks);
  s.m_linksBehindTasks = Flag(linksBehindTasks);
  s.m_linkColour = linkColour;
  s.m_linkWidth = WidthOfIndex(linkWidthIndex);
  s.m_drivingLinkColour = drivingLinkColour;
  s.m_drivingLinkWidth = WidthOfIndex(drivingLinkWidthIndex);
  s.m_drivingLinksOnly = Flag(drivingLinksOnly);
  s.m_curvedLinks = Flag(curvedLinks);
  s.m_showChildLinksUnderRollup = Flag(childLinksUnderRollup);
  s.m_showOffPageLinks = offPageLinks != 0 ? 1U : 0U;
  s.m_showDistributions = Flag(showDistributions);
  s.m_distributionColour = distributionColour;
  // The transparency is read without a limit, so this is where it is brought into range.
  s.m_distributionTransparency = std::clamp(distributionTransparency, 0, kMaximumTransparency);
  s.m_highlightRiskLinks = Flag(highlightRiskLinks);
  s.m_branchLinkColour = branchLinkColour;
  s.m_branchLinkWidth = WidthOfIndex(branchLinkWidthIndex);
  s.m_branchLozengeColour = branchLozengeColour;
  s.m_branchTextColour = branchTextColour;
  s.m_showExistencePercent = Flag(showExistencePercent);
  s.m_existenceLozengeColour = existenceLozengeColour;
  s.m_existenceTextColour = existenceTextColour;
}

// Only a change of visibility moves anything; otherwise the splitter and the width come back as
// given. Hiding with splitters at 200 and 500 remembers 300 and puts the right one at 200.
ChartWidthChange ApplyChartWidthRule(bool wasShown, bool nowShown, int leftSplitterX, int rightSplitterX,
                                     int rememberedWidth, int areaRight) {
  ChartWidthChange change{rightSplitterX, rememberedWidth};
  if (wasShown && !nowShown) {
    change.rememberedWidth = rightSplitterX - leftSplitterX;
    change.rightSplitterX = leftSplitterX;
  } else if (!wasShown && nowShown) {
    // With the left splitter at 200 and 300 remembered, the right one returns to 500. If the area
    // ends at 450 it stops at 446, while the remembered width stays 300.
    int right = leftSplitterX + rememberedWidth;
    if (right > areaRight) right = areaRight - kChartAreaEdgeMargin;
    // Nothing remembered (a view stored with its chart hidden) must not show
    // a chart of no width.
    if (right <= leftSplitterX) right = leftSplitterX + kNarrowChartWidth;
    change.rightSplitterX = right;
  }
  return change;
}

}  // namespace quel
