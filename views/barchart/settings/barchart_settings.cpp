/*
 * Fills in the defaults of a new Gantt view and adjusts settings to a screen width or to another
 * view's timescale. The constructor completes what the member initialisers leave open: style
 * tables, per-kind defaults, outline colours, the first columns and the page setup's kind. Many
 * tables are read by position, so their order carries meaning. FitSplittersToScreen and
 * TakeTimescale later change the same members in place.
 */
#include "views/barchart/settings/barchart_settings.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kStartField = 14;
constexpr int kFinishField = 15;
constexpr int kNothingField = 59;
// The width a screen keeps free right of the chart when a workspace is wider.
constexpr int kScreenEdgeMargin = 10;
constexpr int kNarrowestChart = 19;
constexpr int kChartPullBack = 20;

// Sets the leading values and leaves the rest as ShapeStyle made them. The list must not be longer
// than Values, because the copy checks no bound.
ShapeStyle Style(std::initializer_list<std::int32_t> values) {
  ShapeStyle style;
  std::copy(values.begin(), values.end(), style.Values.begin());
  return style;
}

CFieldName Field(int id) {
  CFieldName field;
  field.FieldId = id;
  return field;
}

// A non-zero heading2String is loaded as the second heading and wins over heading2, which may then
// be null. With 0, heading2 must be a real text, since it is assigned to a string.
struct DefaultColumn {
  int field;
  const char* heading1;
  unsigned int heading2String;
  const char* heading2;
  char16_t justify;
  int width;
  int format;
  int indent;
};

// The order is the sheet order: the first three rows fill the left sheet and the other four the
// right one, matching the default column counts of 3 and 4. A row added here needs one of those
// counts raised.
const DefaultColumn kDefaultColumns[] = {
    {0, "", kStrIdHeading, nullptr, u'l', 8, 2, 0},
    {2, "", kStrDescriptionHeading, nullptr, u'l', 25, 2, 1},
    {8, "Rem", 0, "Duration", u'r', 8, 0, 0},
    {14, "", 0, "Start", u'c', 12, 0, 0},
    {103, "Minimum", 0, "Duration", u'r', 9, 0, 0},
    {147, "Most", 0, "Likely", u'r', 9, 0, 0},
    {104, "Maximum", 0, "Duration", u'r', 9, 0, 0},
};

}  // namespace

// Loads heading texts from the string resources, so these must be available before a settings
// object is built.
BarchartSettings::BarchartSettings() {
  m_taskKindText = {TaskKindText{0, MakeRgb(0, 0, 128)},   TaskKindText{1, MakeRgb(128, 0, 128)},
                    TaskKindText{1, MakeRgb(0, 128, 0)},   TaskKindText{3, MakeRgb(0, 0, 255)},
                    TaskKindText{2, MakeRgb(128, 128, 128)}, TaskKindText{1, MakeRgb(255, 0, 0)}};
  // Follows the order given at the member. Days and sub-units have style 0, so a new view draws no
  // grid lines for them.
  m_timescaleLines = {TimescaleLine{MakeRgb(0, 128, 128), 6},   TimescaleLine{MakeRgb(0, 128, 128), 1},
                      TimescaleLine{MakeRgb(192, 192, 192), 1}, TimescaleLine{MakeRgb(192, 192, 192), 0},
                      TimescaleLine{MakeRgb(0, 128, 128), 0},   TimescaleLine{MakeRgb(128, 0, 0), 6}};
  m_downtimeStyleA = Style({0xA0FFFF, 0xD0FFFF, 0xA0FFFF, 0xFFFFFF, -1, 0, 1, 3, -1, 0, 0});
  m_downtimeStyleB = Style({0x00FFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, -1, 0, 1, 26, -1, 0, 0});
  constexpr std::int32_t kW = 0xFFFFFF;  // white
  // Holds kBarStyleCount entries, two on a line. A style is known by its position alone, so
  // inserting one shifts the meaning of those after it.
  m_barStyles = {
      Style({0x000000, 0x777777, kW, kW, 0, 0, 6, 2, -1, 0, 0}),  Style({0x808080, kW, kW, kW, 0, 0, 10, 1, -1, 0, 0}),
      Style({0xC0C0C0, kW, kW, kW, 0, 1, 10, 1, -1, 0, 0}),         Style({0xFF5757, 0xFFA0A0, kW, kW, 0, 1, 1, 2, -1, 1, 0}),
      Style({0x0000FF, 0xA0A0FF, kW, kW, 0, 1, 1, 2, -1, 1, 0}),  Style({0x0042FF, kW, kW, kW, 0x00FFFF, 2, 1, 1, -1, 1, 0}),
      Style({0x808080, kW, kW, kW, 0, 1, 1, 1, -1, 1, 0}),          Style({0x808000, 0xA0C000, kW, kW, 0, 1, 1, 2, -1, 1, 0}),
      Style({0x00FFFF, kW, kW, kW, 0, 1, 6, 1, -1, 1, 0}),          Style({0x800080, kW, kW, kW, 0, 1, 1, 17, -1, 1, 0}),
      Style({0x000000, 0x777777, kW, kW, 0, 1, 2, 2, -1, 1, 0}),  Style({0x0000FF, kW, kW, kW, 0, 1, 2, 1, -1, 1, 0}),
      Style({0x0000FF, kW, kW, kW, 0x00FFFF, 1, 2, 1, -1, 1, 0}),   Style({0x000000, kW, kW, kW, 0, 1, 2, 7, -1, 1, 0}),
      Style({0x808000, kW, kW, kW, 0, 1, 2, 1, -1, 1, 0}),          Style({0x00FFFF, kW, kW, kW, 0, 1, 5, 1, -1, 1, 0}),
      Style({0xFF5757, kW, kW, kW, 0, 1, -1, 1, 8, 1, 0}),          Style({0x0000FF, kW, kW, kW, 0, 1, -1, 1, 8, 1, 0}),
      Style({0x0000FF, kW, kW, kW, 0, 1, -1, 1, 6, 1, 0}),          Style({0x808080, kW, kW, kW, 0, 1, -1, 1, 8, 1, 0}),
      Style({0x808000, kW, kW, kW, 0, 1, -1, 1, 8, 1, 0}),          Style({0xFF5757, kW, kW, kW, 0, 1, -1, 1, 7, 1, 0}),
      Style({0x0000FF, kW, kW, kW, 0, 1, -1, 1, 7, 1, 0}),          Style({0x0000FF, kW, kW, kW, 0, 1, -1, 1, 6, 1, 0}),
      Style({0x808080, kW, kW, kW, 0, 1, -1, 1, 7, 1, 0}),          Style({0x808000, kW, kW, kW, 0, 1, -1, 1, 7, 1, 0}),
      Style({0x008080, kW, kW, kW, 0, 1, 3, 20, -1, 1, 0}),         Style({0x808080, kW, kW, kW, 0, 1, 3, 20, -1, 1, 0}),
      Style({0x808000, kW, kW, kW, 0, 1, 3, 1, -1, 1, 0}),          Style({0x00FFFF, kW, kW, kW, 0, 1, 6, 1, -1, 1, 0}),
      Style({0xFF0000, kW, kW, kW, 0, 1, 3, 31, -1, 1, 0}),         Style({0x000000, kW, kW, kW, 0, 1, 3, 31, -1, 1, 0}),
      Style({0x808000, kW, kW, kW, 0, 1, 3, 1, -1, 1, 0}),          Style({0x00FFFF, kW, kW, kW, 0, 1, 6, 1, -1, 1, 0}),
      Style({0x57FFFF, kW, kW, 0x0042FF, 0, 1, -1, 10, 5, 1, 0}),  Style({0x0000FF, kW, kW, kW, 0, 1, -1, 1, 5, 1, 0}),
  };
  for (std::size_t kind = 0; kind < m_defaultTaskStyles.size(); ++kind) {
    TaskKindDefaults& defaults = m_defaultTaskStyles[kind];
    // Kind 1 alone gets a symbol that differs from the plain default; both symbols of a kind start
    // out the same and are told apart by their dates, start and finish.
    const ShapeStyle symbol = kind == 1 ? Style({0x000000, kW, kW, kW, kW, 0, 0, 1, 11, 0, 0})
                                        : Style({kW, kW, kW, kW, kW, 0, 0, 0, 0, 0, 0});
    defaults.symbol1Style = symbol;
    defaults.symbol2Style = symbol;
    defaults.symbol1Date = Field(kStartField);
    defaults.symbol2Date = Field(kFinishField);
    // The list holds addresses, so the loop sets the four members themselves and not copies.
    for (CFieldName* text : {&defaults.leftText, &defaults.aboveText, &defaults.rightText, &defaults.centreText})
      *text = Field(kNothingField);
  }
  m_outlineRowColour = {MakeRgb(255, 170, 170), MakeRgb(255, 255, 183), MakeRgb(204, 255, 204),
                        MakeRgb(198, 198, 255), MakeRgb(255, 204, 255), MakeRgb(0, 128, 128),
                        MakeRgb(255, 0, 255),   MakeRgb(255, 255, 0),   MakeRgb(128, 0, 128),
                        MakeRgb(128, 128, 128)};
  // Text colour is 0 on the outline levels except the last two, whose purple and grey rows get
  // white text.
  m_outlineTextColour.fill(0);
  m_outlineTextColour[8] = MakeRgb(255, 255, 255);
  m_outlineTextColour[9] = MakeRgb(255, 255, 255);

  // Fills the first seven slots; the others keep the values ColumnDef gives them and lie beyond
  // the default column counts.
  std::size_t position = 0;
  for (const DefaultColumn& source : kDefaultColumns) {
    ColumnDef& column = m_columns[position++];
    column.m_field = Field(source.field);
    column.m_strHeading1 = source.heading1;
    column.m_strHeading2 = source.heading2String != 0 ? LoadResString(source.heading2String) : source.heading2;
    column.m_chJustify = source.justify;
    column.m_nWidth = source.width;
    column.m_nFormat = source.format;
    column.m_nIndent = source.indent;
  }
  m_pageSetup.pageSetupKind = kPageSetupBarchart;
}

// The right splitter moves first because the left one is judged by its new place. With the
// defaults 261 and 674, a screen of 600 gives 590 and leaves the left at 261; a screen of 250
// gives 240, which is below 261 + 19, so the left goes to 220.
void BarchartSettings::FitSplittersToScreen(int screenWidth) {
  if (screenWidth < m_rightSplitterX) m_rightSplitterX = screenWidth - kScreenEdgeMargin;
  // With the chart hidden the two splitters coincide, which leaves it no width.
  if (m_showGanttChart == 0)
    m_leftSplitterX = m_rightSplitterX;
  else if (m_rightSplitterX < m_leftSplitterX + kNarrowestChart)
    m_leftSplitterX = m_rightSplitterX - kChartPullBack;
}

bool BarchartSettings::TakeTimescale(const TimescaleHint& hint) {
  // Tested before ZoomScale is called, both here and below, because its at() throws for a level
  // outside 1 to 5.
  const bool levelKnown = hint.zoomLevel >= 1 && hint.zoomLevel <= kZoomLevels;
  if (m_firstVisibleTime == hint.firstTime && m_zoomLevel == hint.zoomLevel && levelKnown &&
      ZoomScale(hint.zoomLevel) == hint.zoomScale)
    return false;
  // The first time is taken even when the level is unknown. A hint with level 0 therefore changes
  // just this value and still returns true.
  m_firstVisibleTime = hint.firstTime;
  if (!hint.firstTimeOnly && levelKnown) {
    // The scale goes into the slot of the hint's level; the other levels keep theirs for when the
    // user returns to them.
    ZoomScale(hint.zoomLevel) = hint.zoomScale;
    m_zoomLevel = hint.zoomLevel;
  }
  return true;
}

}  // namespace quel
