#include "views/barchart/settings/barchart_version7.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/version7/retrieve_view_options.h"
#include "views/common/version7/view_block7.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Field ids the reader names.
constexpr int kIdField = 0;
constexpr int kDescriptionField = 2;
constexpr int kStartField = 14;
constexpr int kFinishField = 15;
constexpr int kNothingField = 59;
// Fields this program's Gantt chart does not show: their columns become
// spacer columns headed "*UNSUPPORTED*".
constexpr int kUnsupportedFields[] = {10, 11, 99, 152};
constexpr int kOutlineIndent = 4;
constexpr std::size_t kOutlineIndentsLength = 100;

class Switches {
 public:
  explicit Switches(const RetrieveViewOptions& options) : options_(options) {}
  bool On(const char* key) const { return options_.Get(key) != 0; }

 private:
  const RetrieveViewOptions& options_;
};

void SetField(CFieldName& field, CTaskFields& fields, int id) { field.SetField(fields, id); }

// The shape's colour (its 1st value) and symbol style (its 9th).
void SetShape(ShapeStyle& shape, std::uint32_t colour, int style) {
  shape.Value(ShapeStyle::kColor1) = static_cast<std::int32_t>(colour);
  shape.Value(ShapeStyle::kSymbol) = style;
}

bool IsUnsupported(int field) {
  for (const int unsupported : kUnsupportedFields)
    if (field == unsupported) return true;
  return false;
}

// A stored column, its field resolved against the plan's fields.
void ReadColumn(ColumnDef& column, const View7Column& stored, CTaskFields& fields) {
  const int storedId = stored.fieldAndTitle.empty() ? 0 : static_cast<std::uint8_t>(stored.fieldAndTitle[0]);
  column.m_strHeading1 = stored.heading1;
  column.m_strHeading2 = stored.heading2;
  column.m_chJustify = static_cast<char16_t>(stored.alignment);
  column.m_nWidth = stored.width;
  column.m_nFormat = stored.small[0];
  column.m_nDecimals = stored.small[1];
  column.m_bHideZeros = stored.small[2];
  column.m_bNoPrint = stored.small[3];
  column.m_chSummary = stored.value5;
  column.m_bWrapText = 0;
  column.m_bWeighting = 0;
  int field = storedId < fields.GetCount() ? storedId : -1;
  if (field < 0) {
    // A field this plan lacks: a user field of the column's title.
    const std::string name = stored.fieldAndTitle.size() > 1 ? stored.fieldAndTitle.substr(1) : std::string("Field");
    field = fields.FindOrAddUserField(name, 0);
  }
  SetField(column.m_field, fields, field);
  const CTaskField& definition = fields.GetField(field);
  if (field == kIdField || field == kStartField || field == kFinishField) {
    column.m_strHeading1 = definition.Heading1;
    column.m_strHeading2 = definition.Heading2;
  }
  if (IsUnsupported(field)) {
    column.m_strHeading1 = LoadResString(kStrUnsupportedColumn);
    column.m_strHeading2 = definition.Heading1 + " " + definition.Heading2;
    SetField(column.m_field, fields, ColumnDef::kSpacerField);
  }
}

// The settings text: custom bars and the values the record part does not
// hold. Gives whether the block's own outline colours still stand.
struct TokenOutcome {
  bool outlineFromBlock = true;
  bool tierColoursFromBlock = true;
  bool style6Given = false;
};

TokenOutcome ReadTokens(BarchartSettings& settings, const View7Settings& tokens, const Switches& on, CTaskFields& fields) {
  TokenOutcome outcome;
  if (on.On("CUSTOMBARS")) settings.m_customBars.clear();
  if (tokens.Empty()) return outcome;
  const int bars = tokens.CustomBars();
  const int k = tokens.First();
  if (on.On("CUSTOMBARS")) {
    for (int bar = 1; bar <= bars; ++bar) {
      CCustomBars& added = settings.m_customBars.emplace_back();
      added.ReadVersion7Text(tokens.At(bar));
    }
  }
  const auto single = [&](int index, const char* key) { return tokens.Given(index) && on.On(key); };
  const auto group = [&](int first, const char* key) { return tokens.Given(first) && on.On(key); };
  if (single(k, "TIMESCALE")) settings.m_timescaleOption1 = tokens.Int(k);
  if (single(k + 1, "TIMESCALE")) settings.m_timescaleOption2 = static_cast<std::uint32_t>(tokens.Int(k + 1));
  for (int style = 0; style < 5; ++style) {
    TaskKindDefaults& defaults = settings.m_defaultTaskStyles[static_cast<std::size_t>(style)];
    if (single(k + 2 + style, "DEFAULTSTYLES")) defaults.m_hideCells = tokens.Int(k + 2 + style);
    if (single(k + 7 + style, "DEFAULTSTYLES")) SetField(defaults.centreText, fields, tokens.Int(k + 7 + style));
  }
  if (single(k + 13, "TIMESCALE")) settings.m_ruleLineColour = View7ShiftedColour(tokens.Int(k + 13));
  if (single(k + 14, "TIMESCALE")) settings.m_ruleLineStyle = tokens.Int(k + 14);
  // The logic view settings are always taken.
  std::uint32_t* const spider[] = {&settings.m_filterPredecessors, &settings.m_filterSuccessors,
                                   &settings.m_logicView,          nullptr,
                                   nullptr,                        &settings.m_logicShowParents,
                                   &settings.m_logicHighlightColour, &settings.m_logicAlignHorizontally,
                                   &settings.m_logicTrackSelf,     &settings.m_logicAlignVertically};
  for (int value = 0; value < 10; ++value) {
    if (!tokens.Given(k + 15 + value)) continue;
    const int read = tokens.Int(k + 15 + value);
    if (value == 3) settings.m_logicPredecessorLevels = read;
    else if (value == 4) settings.m_logicSuccessorLevels = read;
    else *spider[value] = static_cast<std::uint32_t>(read);
  }
  if (tokens.Given(k + 27)) {
    outcome.outlineFromBlock = false;
    if (on.On("OUTLINECOLS")) {
      const std::string& colours = tokens.At(k + 27);
      for (std::size_t level = 0; level < BarchartSettings::kOutlineLevels; ++level) {
        settings.m_outlineRowColour[level] =
            static_cast<std::uint32_t>(ParseIntPrefix(GetToken(colours, static_cast<int>(2 * level), U'\t')));
        settings.m_outlineTextColour[level] =
            static_cast<std::uint32_t>(ParseIntPrefix(GetToken(colours, static_cast<int>(2 * level + 1), U'\t')));
      }
    }
  }
  if (single(k + 28, "OUTLINECOLS")) settings.m_outlineColourMode = static_cast<std::uint32_t>(tokens.Int(k + 28));
  if (single(k + 29, "OUTLINECOLS")) settings.m_outlineColourOn = static_cast<std::uint32_t>(tokens.Int(k + 29));
  if (single(k + 30, "COLUMNS")) {
    const std::string& indents = tokens.At(k + 30);
    for (std::size_t column = 0; column < kOutlineIndentsLength && column < indents.size(); ++column)
      settings.m_columns[column].m_nIndent = indents[column] - '0';
  }
  if (group(k + 31, "TIMESCALE"))
    for (int level = 0; level < BarchartSettings::kZoomLevels; ++level)
      settings.m_zoomScale[static_cast<std::size_t>(level)] = ParseDoublePrefix(tokens.At(k + 31 + level));
  if (group(k + 52, "TIMESCALE")) {
    outcome.tierColoursFromBlock = false;
    for (int tier = 0; tier < BarchartSettings::kTimescaleLineCount; ++tier)
      settings.m_timescaleLines[static_cast<std::size_t>(tier)].colour =
          static_cast<std::uint32_t>(ParseIntegerPrefix(tokens.At(k + 52 + tier)));
  }
  if (single(k + 58, "TIMESCALE")) settings.m_ruleLineColour = static_cast<std::uint32_t>(tokens.Int(k + 58));
  for (std::size_t kind = 0; kind < settings.m_taskKindText.size(); ++kind)
    if (single(tokens.BarFontNumbers() + static_cast<int>(kind), "BARSTYLES"))
      settings.m_taskKindText[kind].style =
          static_cast<std::uint8_t>(tokens.Int(tokens.BarFontNumbers() + static_cast<int>(kind)));
  const int outlineText = tokens.OutlineTextColours();
  if (group(outlineText, "OUTLINECOLS"))
    for (int level = 0; level < BarchartSettings::kOutlineLevels; ++level)
      settings.m_outlineTextColour[static_cast<std::size_t>(level)] =
          static_cast<std::uint32_t>(ParseIntegerPrefix(tokens.At(outlineText + level)));
  const int style6 = tokens.DefaultStyle6();
  if (tokens.Given(style6)) {
    outcome.style6Given = true;
    if (on.On("DEFAULTSTYLES")) {
      const std::string& values = tokens.At(style6);
      const auto value = [&](int n) { return ParseIntPrefix(GetToken(values, n, U'\t')); };
      TaskKindDefaults& defaults = settings.m_defaultTaskStyles[5];
      SetField(defaults.leftText, fields, value(0));
      SetField(defaults.symbol1Date, fields, value(1));
      SetField(defaults.symbol2Date, fields, value(2));
      defaults.symbol1Style.Value(ShapeStyle::kColor1) = value(3);
      defaults.symbol2Style.Value(ShapeStyle::kColor1) = value(4);
      SetField(defaults.rightText, fields, value(5));
      defaults.symbol1Style.Value(ShapeStyle::kSymbol) = value(6);
      defaults.symbol2Style.Value(ShapeStyle::kSymbol) = value(7);
      SetField(defaults.aboveText, fields, value(8));
      SetField(defaults.centreText, fields, value(9));
      defaults.m_hideCells = value(10);
    }
  }
  return outcome;
}

void ReadDefaultStyles(BarchartSettings& settings, const View7Block& block, bool style6Given, CTaskFields& fields) {
  const auto styleOf = [](std::uint8_t stored) { return stored >= 20 ? 0 : static_cast<int>(stored); };
  for (std::size_t style = 0; style < block.defaultStyles.size(); ++style) {
    const auto& stored = block.defaultStyles[style];
    TaskKindDefaults& defaults = settings.m_defaultTaskStyles[style];
    SetShape(defaults.symbol1Style, View7Colour(stored[2]), styleOf(stored[0]));
    SetShape(defaults.symbol2Style, View7Colour(stored[3]), styleOf(stored[1]));
    SetField(defaults.symbol1Date, fields, stored[4]);
    SetField(defaults.symbol2Date, fields, stored[5]);
    SetField(defaults.leftText, fields, stored[6]);
    SetField(defaults.aboveText, fields, stored[7]);
    SetField(defaults.rightText, fields, stored[8]);
  }
  if (style6Given) return;
  TaskKindDefaults& sixth = settings.m_defaultTaskStyles[5];
  SetShape(sixth.symbol1Style, 0, 0);
  SetShape(sixth.symbol2Style, 0, 0);
  sixth.m_hideCells = 0;
  SetField(sixth.symbol1Date, fields, kStartField);
  SetField(sixth.symbol2Date, fields, kFinishField);
  for (CFieldName* text : {&sixth.aboveText, &sixth.centreText, &sixth.leftText, &sixth.rightText})
    SetField(*text, fields, kNothingField);
}

void ReadBarStyles(BarchartSettings& settings, const View7Block& block) {
  const auto& bytes = block.barStyleBytes;
  settings.m_useIndividualStyles = bytes[0];
  settings.m_showCriticalityAtStart = bytes[1];
  settings.m_percentCompleteDisplay = bytes[2];
  if (bytes[3] <= 2) {
    settings.m_showLinks = bytes[3] == 0 ? 0 : 1;
    if (bytes[3] == 2) settings.m_drivingLinksOnly = 1;
  }
  settings.m_ruleLineOn = bytes[5];
  settings.m_ruleLineEvery = bytes[6];
  settings.m_showBaseline = bytes[7];
  settings.m_baselineMode = static_cast<char16_t>(bytes[8]);
  settings.m_downtimeExceptionsOnly = bytes[10];
  settings.m_curtainMode = bytes[11];
  settings.m_curtainCalendarName = block.barStyleText;
  settings.m_ruleAboveLevelOn = static_cast<std::uint32_t>(block.barStyleValues[0]);
  settings.m_ruleAboveLevel = block.barStyleValues[1];
  settings.m_floatDisplay = block.barStyleValues[2];
}

void ReadTimescale(BarchartSettings& settings, const View7Block& block, bool tierColoursFromBlock) {
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(block.timescale[at]); };
  settings.m_zoomLevel = View7ZoomLevel(block);
  for (std::size_t tier = 0; tier < BarchartSettings::kTimescaleLineCount; ++tier) {
    settings.m_timescaleLines[tier].style = byte(5 + tier);
    if (tierColoursFromBlock) settings.m_timescaleLines[tier].colour = View7ShiftedColour(byte(11 + tier));
  }
  if (tierColoursFromBlock) settings.m_timescaleLines[5].colour = View7Colour(byte(16));
  settings.m_timescaleStyle = static_cast<char16_t>(byte(17));
  settings.m_calendarWeekNumbers = byte(18);
}

void ReadColumns(BarchartSettings& settings, const View7Block& block, bool outlineFromBlock, CTaskFields& fields) {
  settings.m_leftColumnCount = block.leftColumns;
  settings.m_rightColumnCount = block.rightColumns;
  for (std::size_t column = 0; column < block.columns.size(); ++column)
    ReadColumn(settings.m_columns[column], block.columns[column], fields);
  settings.m_showGanttChart = block.barStyleValue;
  settings.m_showTotals = block.columnValue;
  settings.m_leftSplitterX = block.splitterWidths[0];
  settings.m_rightSplitterX = block.splitterWidths[1];
  if (!outlineFromBlock) return;
  settings.m_outlineColourMode = 0;
  for (std::size_t column = 0; column < block.leftColumns; ++column) {
    ColumnDef& left = settings.m_columns[column];
    const int field = left.m_field.GetFieldId();
    if ((field == kIdField || field == kDescriptionField) && left.m_chJustify == u'l') left.m_nIndent = kOutlineIndent;
  }
}

}  // namespace

void ReadVersion7Barchart(CViewBase& view, const View7Block& block, const RetrieveViewOptions& options) {
  auto* barchart = dynamic_cast<CViewBarchart*>(&view);
  CBrenmoDoc* document = view.GetDocument();
  if (barchart == nullptr || document == nullptr) return;
  CTaskFields& fields = document->GetTaskFields();
  BarchartSettings& settings = barchart->Settings();
  const Switches on(options);
  const TokenOutcome tokens = ReadTokens(settings, View7Settings(block.settings), on, fields);
  settings.m_firstVisibleTime = block.planValue;
  if (CTaskList* list = barchart->GetTaskList()) {
    if (on.On("FILTER")) {
      ApplyView7Filter(list->GetFilter(), block.filter, fields);
      list->GetFilter().SetIgnoreFilter(block.ignoreFilter != 0);
    }
    if (on.On("SORT")) ApplyView7Sort(list->GetSortSpec(), block.sort, fields);
  }
  if (on.On("DEFAULTSTYLES")) ReadDefaultStyles(settings, block, tokens.style6Given, fields);
  if (on.On("BARSTYLES")) ReadBarStyles(settings, block);
  if (on.On("COLUMNS")) ReadColumns(settings, block, tokens.outlineFromBlock, fields);
  if (on.On("TIMESCALE")) ReadTimescale(settings, block, tokens.tierColoursFromBlock);
  if (on.On("DELETETEXTPICS")) settings.m_freeTextItems.clear();
  // Each stored item goes to the head of the list, as it was read.
  if (on.On("TEXTPICS"))
    for (const CFreeTextItem& item : block.freeText) settings.m_freeTextItems.insert(settings.m_freeTextItems.begin(), item);
}

}  // namespace quel
