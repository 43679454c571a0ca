#pragma once
// What the "Gantt Chart" dialog edits of a Gantt view's settings, in the
// form its controls show: the chart and its data-date colours, task
// details, baseline bars, task and curtain downtime, links and the risk
// display. Taken from the settings before the dialog shows and put back
// after OK.
#include <string>
#include <vector>

#include "core/colour_ref.h"
#include "core/shape_style.h"

namespace quel {

class BarchartSettings;

struct GanttChartFields {
  static constexpr int kCurtainPositions = 3;
  static constexpr int kLinkWidths = 3;
  static constexpr int kMaximumTransparency = 100;

  // General.
  bool showGanttChart = true;
  bool useColourBeforeDataDate = false;
  ColourRef colourBeforeDataDate = 0;
  ColourRef colourAfterDataDate = 0;
  // Task details.
  bool ignoreIndividualStyles = false;
  bool customBarsOnly = false;
  bool criticalityAtStart = false;
  // 0 all float, 1 none, 2 no summary float.
  int floatDisplay = 0;
  // 0 not shown, 1 in normal bars, 2 in baseline bars; -1 none chosen.
  int percentCompleteDisplay = -1;
  bool highlightConstraintDates = true;
  // Baseline bars: 'o' only, 's' as a shadow bar, 'u' underneath.
  bool showBaseline = false;
  char16_t baselineMode = u's';
  // Task downtime.
  bool showDowntime = false;
  bool downtimeInFront = false;
  bool downtimeExceptionsOnly = false;
  ShapeStyle downtimeStyle;
  // Curtain downtime: the calendar's index in the plan's list, and the
  // position 0 behind, 1 between, 2 in front of bars and downtime (-1 none).
  bool showCurtain = false;
  int curtainCalendar = 0;
  int curtainPosition = -1;
  ShapeStyle curtainStyle;
  // Links; widths as list indexes 0-2 for widths 1-3.
  bool showLinks = true;
  bool linksBehindTasks = false;
  ColourRef linkColour = 0;
  int linkWidthIndex = 0;
  ColourRef drivingLinkColour = 0;
  int drivingLinkWidthIndex = 0;
  bool drivingLinksOnly = false;
  bool curvedLinks = false;
  bool childLinksUnderRollup = false;
  // 0 off-page links shown, 1 hidden.
  int offPageLinks = 0;
  // Risk.
  bool showDistributions = false;
  ColourRef distributionColour = 0;
  int distributionTransparency = 0;
  bool highlightRiskLinks = false;
  ColourRef branchLinkColour = 0;
  int branchLinkWidthIndex = 0;
  ColourRef branchLozengeColour = 0;
  ColourRef branchTextColour = 0;
  bool showExistencePercent = false;
  ColourRef existenceLozengeColour = 0;
  ColourRef existenceTextColour = 0;

  static GanttChartFields FromSettings(const BarchartSettings& settings);
  // Writes every field back; the curtain calendar's name is the plan's
  // calendar at the chosen index (kept when the index is not in the list).
  void ApplyTo(BarchartSettings& settings, const std::vector<std::string>& calendarNames) const;
  // The stored curtain: 0 off, else the position + 1.
  int CurtainMode() const;
  bool TransparencyValid() const {
    return distributionTransparency >= 0 && distributionTransparency <= kMaximumTransparency;
  }
};

// Where the right divider goes when the chart is hidden or shown again:
// hiding remembers the chart's width and closes it onto the left divider;
// showing opens it to the remembered width, kept inside the chart area
// (`areaRight`) and at least a narrow chart wide.
struct ChartWidthChange {
  int rightSplitterX = 0;
  int rememberedWidth = 0;
};
ChartWidthChange ApplyChartWidthRule(bool wasShown, bool nowShown, int leftSplitterX, int rightSplitterX,
                                     int rememberedWidth, int areaRight);

}  // namespace quel
