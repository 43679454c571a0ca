#pragma once
// Everything a Gantt view keeps of its own and stores with the plan, a
// workspace or a view file: columns, fonts, colours, styles, custom bars,
// text boxes and pictures, the page setup, the logic view and the first
// visible time, with the defaults of a new view. The view object owns one
// and reads and writes it through its settings stream.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_ref.h"
#include "core/shape_style.h"
#include "model/fields/field_name.h"
#include "views/barchart/settings/column_def.h"
#include "document/print/page_setup.h"
#include "views/styles/custom_bars.h"
#include "views/styles/free_text_item.h"

namespace quel {

class CTaskFields;
class CTaskList;
class CValueArchive;
struct PrintOptions;

// Where a settings stream goes or comes from.
enum class SettingsSource {
  PlanFile = 0,
  // A separate view, sheet or workspace file: no task list, no first time.
  SeparateFile = 1,
  // An undo record, a view copy or an older plan's stored view.
  Snapshot = 2,
};

// What the stream exchanges that the view object, not its settings, holds.
// A missing part is exchanged as a default stand-in; the task list is needed
// for the plan file and snapshots.
struct BarchartStreamParts {
  // Resolves the field references of columns and styles.
  CTaskFields* fields = nullptr;
  // Its filter and sort are exchanged, and, but in separate files, its rows.
  CTaskList* taskList = nullptr;
  // The view's print dialog choices.
  PrintOptions* printOptions = nullptr;
  // Whether the view synchronises its timescale with the others of its sheet.
  std::uint32_t* synchronise = nullptr;
  // The version text of the plan being read (older pictures' colours).
  std::string_view planVersion;
  // The older version's stored views keep their pictures as bitmaps.
  bool version7Pictures = false;
};

// What a load leaves for the view to do.
struct BarchartLoadOutcome {
  // "Show bookmarked tasks only" was stored on and is now off: the task list
  // is to be rebuilt without the restriction.
  bool bookmarkRestrictionDropped = false;
  // A separate file carries no first time: the view starts at the data date.
  bool startsAtDataDate = false;
};

// The font of a header row or the sheet, as stored.
struct StoredFont {
  std::int32_t size = 8;
  std::string face = "Arial";
  // Bit 0 bold, bit 1 italic, bit 2 underline.
  std::uint8_t style = 0;
  friend bool operator==(const StoredFont&, const StoredFont&) = default;
};

// The row texts of one task type.
struct TaskKindText {
  std::uint8_t style = 0;
  ColourRef colour = 0;
  friend bool operator==(const TaskKindText&, const TaskKindText&) = default;
};

// A vertical grid line of the chart: colour and line style (0 none).
struct TimescaleLine {
  ColourRef colour = 0;
  std::int32_t style = 0;
  friend bool operator==(const TimescaleLine&, const TimescaleLine&) = default;
};

// What a task of one type shows: its two symbols, the dates they sit at, the
// four texts around the bar and which sheet cells it hides.
struct TaskKindDefaults {
  ShapeStyle symbol1Style;
  ShapeStyle symbol2Style;
  CFieldName symbol1Date;
  CFieldName symbol2Date;
  CFieldName leftText;
  CFieldName aboveText;
  CFieldName rightText;
  CFieldName centreText;
  std::int32_t m_hideCells = 0;
};

// A timescale another view sends (update hint 9).
struct TimescaleHint {
  std::int32_t zoomLevel = 2;
  double zoomScale = 1.0;
  std::int32_t firstTime = 0;
  // The receiver keeps its zoom level and scale.
  bool firstTimeOnly = false;
};

class BarchartSettings {
 public:
  static constexpr int kColumnCapacity = 100;
  static constexpr int kTaskKinds = 6;
  static constexpr int kBarStyleCount = 36;
  static constexpr int kTimescaleLineCount = 6;
  static constexpr int kZoomLevels = 5;
  static constexpr int kOutlineLevels = 10;
  // Top and bottom of a bar in percent of its band, by bar shape; shapes 8
  // to 12 are lines at their top value.
  static constexpr std::array<int, 13> m_barBandTop = {0, 10, 10, 30, 50, 10, 40, 70, 10, 30, 50, 70, 90};
  static constexpr std::array<int, 8> m_barBandBottom = {0, 90, 50, 70, 90, 30, 60, 90};

  // A new view's settings.
  BarchartSettings();

  // The settings stream, in the archive's direction. A wrong check marker is
  // reported with its place and loading goes on; a section that ends early
  // keeps the values it does not hold. Loading appends the text boxes and
  // pictures read to the list, so a list saved and read back keeps its order.
  BarchartLoadOutcome Serialize(CValueArchive& archive, SettingsSource source, const BarchartStreamParts& parts);

  // After a workspace is read: keeps the chart on a screen of that width and
  // the two splitters apart.
  void FitSplittersToScreen(int screenWidth);
  // Takes another view's timescale; false when nothing changed (no repaint).
  // The caller snaps the first time to the scale's unit.
  bool TakeTimescale(const TimescaleHint& hint);

  int ColumnCount() const { return m_leftColumnCount + m_rightColumnCount; }
  // The zoom factor of a level 1-5.
  double& ZoomScale(int level) { return m_zoomScale.at(static_cast<std::size_t>(level - 1)); }

  std::vector<CCustomBars> m_customBars;
  // Head first: new items go to the head, hit tests run from it.
  std::vector<CFreeTextItem> m_freeTextItems;
  std::array<ColumnDef, kColumnCapacity> m_columns;
  std::int32_t m_curtainCalendarIndex = 0;
  std::string m_curtainCalendarName;
  std::int32_t m_sheetFontSize = 8;
  std::string m_sheetFontFace = "Arial";
  std::array<TaskKindText, kTaskKinds> m_taskKindText;
  std::int32_t m_headingFontSize = 8;
  std::string m_headingFontFace = "Arial";
  std::uint8_t m_headingFontStyle = 0;
  std::uint8_t m_totalsFontStyle = 1;
  std::string m_totalsFontFace = "Arial";
  std::int32_t m_totalsFontSize = 8;
  ColourRef m_totalsColour = MakeRgb(255, 0, 0);
  StoredFont m_timescaleLowerFont;
  ColourRef m_timescaleLowerTextColour = MakeRgb(255, 255, 255);
  StoredFont m_timescaleTopFont{12, "Arial", 1};
  ColourRef m_timescaleTopTextColour = MakeRgb(191, 191, 255);
  ColourRef m_timescaleLineColour = MakeRgb(255, 110, 110);
  // Years, months, weeks, days, sub-units, data date.
  std::array<TimescaleLine, kTimescaleLineCount> m_timescaleLines;
  // 'a' week numbers with dates, 'w' week numbers, 'd' dates.
  char16_t m_timescaleStyle = u'a';
  std::uint16_t m_calendarWeekNumbers = 0;
  std::int32_t m_timescaleOption1 = 0;
  std::uint32_t m_timescaleOption2 = 0;
  std::array<double, kZoomLevels> m_zoomScale{1.0, 1.0, 1.0, 1.0, 1.0};
  ColourRef m_timescaleColour1 = MakeRgb(128, 0, 0);
  ColourRef m_timescaleColour2 = MakeRgb(255, 87, 87);
  ColourRef m_colourBeforeDataDate = MakeRgb(160, 255, 255);
  std::uint32_t m_useColourBeforeDataDate = 1;
  ColourRef m_colourAfterDataDate = MakeRgb(205, 215, 244);
  ColourRef m_linkColour = MakeRgb(0, 0, 0);
  ColourRef m_drivingLinkColour = MakeRgb(255, 0, 0);
  std::int32_t m_linkWidth = 1;
  std::int32_t m_drivingLinkWidth = 2;
  std::uint32_t m_linksBehindTasks = 1;
  std::int32_t m_branchLinkWidth = 2;
  ColourRef m_branchLinkColour = MakeRgb(150, 150, 150);
  ColourRef m_branchLozengeColour = MakeRgb(192, 0, 255);
  ColourRef m_branchTextColour = MakeRgb(201, 187, 255);
  ColourRef m_existenceLozengeColour = MakeRgb(255, 255, 87);
  ColourRef m_existenceTextColour = MakeRgb(0, 0, 0);
  ColourRef m_distributionColour = MakeRgb(87, 128, 255);
  std::uint32_t m_showDistributions = 1;
  std::uint32_t m_highlightRiskLinks = 1;
  std::uint32_t m_showExistencePercent = 1;
  std::int32_t m_distributionTransparency = 25;
  // Task downtime (A) and curtain downtime (B).
  ShapeStyle m_downtimeStyleA;
  ShapeStyle m_downtimeStyleB;
  std::array<ShapeStyle, kBarStyleCount> m_barStyles;
  std::array<TaskKindDefaults, kTaskKinds> m_defaultTaskStyles;
  std::uint32_t m_outlineColourMode = 1;
  std::uint32_t m_outlineColourOn = 1;
  std::array<ColourRef, kOutlineLevels> m_outlineRowColour{};
  std::array<ColourRef, kOutlineLevels> m_outlineTextColour{};
  // 0 all float, 1 none, 2 no summary float.
  std::int32_t m_floatDisplay = 2;
  std::uint32_t m_useIndividualStyles = 1;
  std::uint32_t m_showChildLinksUnderRollup = 0;
  std::uint32_t m_customBarsOnly = 0;
  std::uint32_t m_showCriticalityAtStart = 0;
  // 0 not shown, 1 in normal bars, 2 in baseline bars.
  std::uint8_t m_percentCompleteDisplay = 2;
  std::uint32_t m_ruleLineOn = 1;
  std::int32_t m_ruleLineEvery = 1;
  std::uint32_t m_ruleAboveLevelOn = 0;
  std::int32_t m_ruleAboveLevel = 0;
  ColourRef m_ruleLineColour = MakeRgb(192, 192, 192);
  std::int32_t m_ruleLineStyle = 3;
  ColourRef m_summaryRuleColour = MakeRgb(192, 192, 192);
  std::int32_t m_summaryRuleStyle = 3;
  std::uint32_t m_showBaseline = 0;
  // 'o' only, 's' shadow bar, 'u' underneath.
  char16_t m_baselineMode = u's';
  // Lower case when task downtime is shown; 'b' in front of bars, 'f' behind.
  char16_t m_downtimeMode = u'f';
  std::uint32_t m_downtimeExceptionsOnly = 0;
  // 0 none, 1 behind bars and downtime, 2 between, 3 in front.
  std::uint8_t m_curtainMode = 0;
  std::uint32_t m_showLinks = 1;
  std::uint32_t m_showOffPageLinks = 0;
  std::uint32_t m_drivingLinksOnly = 0;
  std::uint32_t m_curvedLinks = 1;
  std::int32_t m_leftColumnCount = 3;
  std::int32_t m_rightColumnCount = 4;
  std::uint32_t m_showGanttChart = 1;
  std::uint32_t m_highlightConstraintDates = 1;
  std::uint32_t m_showTotals = 0;
  // Eighths of a text line above and below the bars.
  std::int32_t m_rowSpacing = 1;
  ColourRef m_alternateRowColour1 = MakeRgb(230, 248, 242);
  ColourRef m_alternateRowColour2 = MakeRgb(255, 255, 216);
  std::uint32_t m_alternateRows = 1;
  std::int32_t m_leftSplitterX = 261;
  std::int32_t m_rightSplitterX = 674;
  // 1 hours to 5 years.
  std::int32_t m_zoomLevel = 2;
  std::uint32_t m_filterPredecessors = 0;
  std::uint32_t m_filterSuccessors = 0;
  std::uint32_t m_logicView = 0;
  std::int32_t m_logicPredecessorLevels = 1;
  std::int32_t m_logicSuccessorLevels = 1;
  std::uint32_t m_logicShowParents = 0;
  ColourRef m_logicHighlightColour = MakeRgb(255, 255, 0);
  std::uint32_t m_logicAlignHorizontally = 1;
  std::uint32_t m_logicTrackSelf = 0;
  std::uint32_t m_logicAlignVertically = 1;
  std::uint32_t m_logicPredThenSucc = 1;
  std::uint32_t m_bookmarkedOnly = 0;
  CPageSetupBarchart m_pageSetup;
  // Plan time at the chart's left edge.
  std::int32_t m_firstVisibleTime = 0;

 private:
  // A plain archive count, then each item in list order; loading appends.
  void SerializeFreeTextItems(CValueArchive& archive, const BarchartStreamParts& parts);
};

}  // namespace quel
