// The Gantt view's settings stream: the same code stores and loads, the
// archive's direction chooses.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "platform/value_archive.h"
#include "views/barchart/settings/barchart_settings.h"
#include "document/print/print_options.h"

namespace quel {

namespace {

constexpr std::string_view kCheckModule = "viewbarchartserialize";
constexpr int kCheckAtStart = 143;
constexpr int kCheckBeforeTextBoxes = 489;
constexpr int kCheckBeforePageSetup = 539;
constexpr int kCheckAfterPageSetup = 549;
constexpr std::string_view kColourTag = "Color";
constexpr std::string_view kDowntimeTag = "Downtime";

// The section elements of the stream with their stored kinds.
class SettingsExchange {
 public:
  SettingsExchange(CValueArchive& archive, CTaskFields* fields) : archive_(archive), fields_(fields) {}

  bool Storing() const { return archive_.IsStoring(); }
  bool Int(std::int32_t& value) { return archive_.SectionInt(value); }
  bool DWord(std::uint32_t& value) { return archive_.SectionDWord(value); }
  bool Colour(ColourRef& value) { return archive_.SectionDWord(value); }
  bool Byte(std::uint8_t& value) { return archive_.SectionByte(value); }
  bool Text(std::string& value) { return archive_.SectionString(value); }
  bool Double(double& value) { return archive_.SectionDouble(value); }
  bool Word(char16_t& value) {
    std::uint16_t word = value;
    if (!archive_.SectionWord(word)) return false;
    value = static_cast<char16_t>(word);
    return true;
  }
  bool Word(std::uint16_t& value) { return archive_.SectionWord(value); }
  bool Style(ShapeStyle& style) {
    std::string text = Storing() ? style.ToString() : std::string();
    if (!archive_.SectionString(text)) return false;
    if (!Storing()) style.FromString(text);
    return true;
  }
  bool Field(CFieldName& field) {
    std::string text;
    if (Storing()) text = fields_ != nullptr ? field.ToText(*fields_) : field.ToText();
    if (!archive_.SectionString(text)) return false;
    if (!Storing()) {
      field.FromText(text);
      if (fields_ != nullptr) field.Resolve(*fields_);
    }
    return true;
  }
  bool Font(StoredFont& font) { return Int(font.size) && Text(font.face) && Byte(font.style); }
  // A tag text, then what it gates: storing writes the tag; loading reads one
  // text and tells whether it was the tag.
  bool Tag(std::string_view tag) {
    std::string text(tag);
    if (!archive_.SectionString(text)) return false;
    return Storing() || text == tag;
  }

 private:
  CValueArchive& archive_;
  CTaskFields* fields_;
};

class Section {
 public:
  Section(CValueArchive& archive, std::string_view name) : archive_(archive) { archive_.BeginSection(name); }
  ~Section() { archive_.EndSection(); }
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;

 private:
  CValueArchive& archive_;
};

// The record's first thirteen values, which the resource sheet's columns
// share. False when loading finds no element left for the column.
bool ExchangeColumnHeadValues(SettingsExchange& values, ColumnDef& column) {
  if (!values.Int(column.m_nWidth)) return false;
  std::uint32_t noPrint = static_cast<std::uint32_t>(column.m_bNoPrint);
  values.DWord(noPrint);
  column.m_bNoPrint = static_cast<std::int32_t>(noPrint);
  values.Int(column.m_nFormat);
  values.Word(column.m_chJustify);
  values.Int(column.m_chSummary);
  values.Field(column.m_field);
  values.Int(column.m_nDecimals);
  values.Text(column.m_strHeading2);
  values.Text(column.m_strFormula);
  values.Text(column.m_strHeading1);
  for (std::int32_t* flag : {&column.m_bHideZeros, &column.m_bTotal}) {
    std::uint32_t value = static_cast<std::uint32_t>(*flag);
    values.DWord(value);
    *flag = static_cast<std::int32_t>(value);
  }
  values.Int(column.m_nIndent);
  return true;
}

// False when loading finds no element left for the column.
bool ExchangeColumn(SettingsExchange& values, ColumnDef& column) {
  if (!ExchangeColumnHeadValues(values, column)) return false;
  for (std::int32_t* flag : {&column.m_bWrapText, &column.m_bWeighting}) {
    std::uint32_t value = static_cast<std::uint32_t>(*flag);
    values.DWord(value);
    *flag = static_cast<std::int32_t>(value);
  }
  for (int reserved = 0; reserved < 2; ++reserved) {
    std::string unused;
    values.Text(unused);
  }
  return true;
}

}  // namespace

bool ExchangeColumnHead(CValueArchive& archive, ColumnDef& column, CTaskFields* fields) {
  SettingsExchange values(archive, fields);
  return ExchangeColumnHeadValues(values, column);
}

BarchartLoadOutcome BarchartSettings::Serialize(CValueArchive& archive, SettingsSource source,
                                                const BarchartStreamParts& parts) {
  const bool storing = archive.IsStoring();
  const bool withTaskList = source != SettingsSource::SeparateFile;
  SettingsExchange values(archive, parts.fields);
  archive.Checkpoint(kCheckModule, kCheckAtStart);

  {
    Section section(archive, "Custom Bars");
    std::int32_t count = static_cast<std::int32_t>(m_customBars.size());
    if (!storing) m_customBars.clear();
    values.Int(count);
    for (std::int32_t i = 0; i < count; ++i) {
      if (storing) {
        std::string text = m_customBars[static_cast<std::size_t>(i)].ToText(parts.fields);
        values.Text(text);
        continue;
      }
      std::string text;
      if (!values.Text(text)) break;  // the section ends before its count
      m_customBars.emplace_back(text);
    }
  }

  {
    Section section(archive, "Columns");
    values.Int(m_leftColumnCount);
    values.Int(m_rightColumnCount);
    const std::int64_t declared = std::int64_t{m_leftColumnCount} + m_rightColumnCount;
    ColumnDef beyondCapacity;
    for (std::int64_t i = 0; i < declared; ++i) {
      // Columns past the array's capacity (a damaged file) are read over so
      // that the values after them still land where they belong.
      ColumnDef& column = i < kColumnCapacity ? m_columns[static_cast<std::size_t>(i)] : beyondCapacity;
      if (!ExchangeColumn(values, column)) break;
    }
    if (!storing) {
      m_leftColumnCount = std::clamp(m_leftColumnCount, 0, kColumnCapacity);
      m_rightColumnCount = std::clamp(m_rightColumnCount, 0, kColumnCapacity - m_leftColumnCount);
    }
    values.DWord(m_showTotals);
    values.Int(m_leftSplitterX);
    values.Int(m_rightSplitterX);
    values.Colour(m_alternateRowColour1);
    values.Colour(m_alternateRowColour2);
    values.DWord(m_alternateRows);
  }

  {
    Section section(archive, "TimeScale");
    for (double& scale : m_zoomScale) values.Double(scale);
    values.Colour(m_timescaleColour1);
    values.Colour(m_timescaleColour2);
    values.Colour(m_timescaleLowerTextColour);
    for (TimescaleLine& line : m_timescaleLines) {
      values.Colour(line.colour);
      values.Int(line.style);
    }
    std::uint32_t synchronise = parts.synchronise != nullptr ? *parts.synchronise : 1;
    values.DWord(synchronise);
    if (parts.synchronise != nullptr) *parts.synchronise = synchronise;
    values.Int(m_zoomLevel);
    values.Word(m_timescaleStyle);
    values.Word(m_calendarWeekNumbers);
    values.Colour(m_colourBeforeDataDate);
    values.DWord(m_useColourBeforeDataDate);
    values.Font(m_timescaleLowerFont);
    values.Font(m_timescaleTopFont);
    if (values.Tag(kColourTag)) {
      values.Colour(m_timescaleLineColour);
      values.Colour(m_timescaleTopTextColour);
    }
  }

  {
    Section section(archive, "DefaultStyles");
    for (TaskKindDefaults& defaults : m_defaultTaskStyles) {
      for (CFieldName* field : {&defaults.aboveText, &defaults.centreText, &defaults.leftText, &defaults.rightText,
                                &defaults.symbol1Date, &defaults.symbol2Date})
        values.Field(*field);
      values.Style(defaults.symbol1Style);
      values.Style(defaults.symbol2Style);
      values.Int(defaults.m_hideCells);
    }
    for (ShapeStyle& style : m_barStyles) values.Style(style);
  }

  {
    Section section(archive, "Fonts");
    for (TaskKindText& text : m_taskKindText) {
      values.Colour(text.colour);
      values.Byte(text.style);
    }
    values.Int(m_sheetFontSize);
    values.Text(m_sheetFontFace);
    values.Int(m_headingFontSize);
    values.Text(m_headingFontFace);
    values.Byte(m_headingFontStyle);
    values.Int(m_totalsFontSize);
    values.Text(m_totalsFontFace);
    values.Byte(m_totalsFontStyle);
  }

  {
    Section section(archive, "BarStyles");
    values.DWord(m_showGanttChart);
    values.Int(m_timescaleOption1);
    values.DWord(m_timescaleOption2);
    values.Colour(m_ruleLineColour);
    values.Int(m_ruleLineStyle);
    values.Int(m_rowSpacing);
    values.DWord(m_useIndividualStyles);
    values.DWord(m_showCriticalityAtStart);
    values.Byte(m_percentCompleteDisplay);
    values.DWord(m_showLinks);
    values.DWord(m_showOffPageLinks);
    values.DWord(m_drivingLinksOnly);
    values.DWord(m_curvedLinks);
    values.DWord(m_ruleLineOn);
    values.Int(m_ruleLineEvery);
    values.DWord(m_showBaseline);
    values.Word(m_baselineMode);
    values.Word(m_downtimeMode);
    values.DWord(m_downtimeExceptionsOnly);
    values.Byte(m_curtainMode);
    values.Text(m_curtainCalendarName);
    values.DWord(m_ruleAboveLevelOn);
    values.Int(m_ruleAboveLevel);
    values.Int(m_floatDisplay);
    values.Colour(m_colourAfterDataDate);
    values.Colour(m_linkColour);
    values.Colour(m_drivingLinkColour);
    values.Int(m_linkWidth);
    values.Int(m_drivingLinkWidth);
    values.DWord(m_linksBehindTasks);
    values.Int(m_branchLinkWidth);
    values.Colour(m_branchLinkColour);
    values.Colour(m_branchLozengeColour);
    values.Colour(m_branchTextColour);
    values.Colour(m_existenceLozengeColour);
    values.Colour(m_existenceTextColour);
    values.Colour(m_distributionColour);
    values.DWord(m_showDistributions);
    values.DWord(m_highlightRiskLinks);
    values.DWord(m_showExistencePercent);
    values.Int(m_distributionTransparency);
    values.DWord(m_highlightConstraintDates);
    values.DWord(m_customBarsOnly);
    if (values.Tag(kDowntimeTag)) {
      values.Style(m_downtimeStyleB);
      values.Style(m_downtimeStyleA);
    }
    values.DWord(m_bookmarkedOnly);
    values.Colour(m_summaryRuleColour);
    values.Int(m_summaryRuleStyle);
    values.DWord(m_showChildLinksUnderRollup);
  }

  {
    Section section(archive, "OutlineColumns");
    values.DWord(m_outlineColourMode);
    values.DWord(m_outlineColourOn);
    for (std::size_t level = 0; level < m_outlineRowColour.size(); ++level) {
      values.Colour(m_outlineTextColour[level]);
      values.Colour(m_outlineRowColour[level]);
    }
  }

  {
    CFilter filter(parts.fields);
    if (storing && parts.taskList != nullptr) filter = parts.taskList->GetFilter();
    // A filter the stream refuses leaves the view's own in force.
    if (filter.Serialize(archive) && !storing && parts.taskList != nullptr) parts.taskList->GetFilter() = filter;
    CSortSpec sort(parts.fields);
    if (storing && parts.taskList != nullptr) sort = parts.taskList->GetSortSpec();
    sort.Serialize(archive);
    if (!storing && parts.taskList != nullptr) parts.taskList->GetSortSpec() = sort;
  }
  if (withTaskList) {
    if (parts.taskList == nullptr) throw std::logic_error("A plan or snapshot settings stream needs the task list");
    parts.taskList->Serialize(archive);
  }

  archive.Checkpoint(kCheckModule, kCheckBeforeTextBoxes);
  SerializeFreeTextItems(archive, parts);
  archive.Checkpoint(kCheckModule, kCheckBeforePageSetup);
  m_pageSetup.Serialize(archive);
  m_pageSetup.pageSetupKind = kPageSetupBarchart;
  PrintOptions ownPrintOptions;
  (parts.printOptions != nullptr ? *parts.printOptions : ownPrintOptions).Serialize(archive);
  archive.Checkpoint(kCheckModule, kCheckAfterPageSetup);

  {
    Section section(archive, "PlanSerializeOnly-Spider");
    values.DWord(m_filterPredecessors);
    values.DWord(m_filterSuccessors);
    values.DWord(m_logicView);
    values.Int(m_logicPredecessorLevels);
    values.Int(m_logicSuccessorLevels);
    values.DWord(m_logicShowParents);
    values.Colour(m_logicHighlightColour);
    values.DWord(m_logicAlignHorizontally);
    values.DWord(m_logicTrackSelf);
    values.DWord(m_logicAlignVertically);
    values.DWord(m_logicPredThenSucc);
  }
  {
    Section section(archive, "PlanSerializeOnly-General");
    if (withTaskList) values.Int(m_firstVisibleTime);
  }

  BarchartLoadOutcome outcome;
  if (!storing) {
    outcome.startsAtDataDate = !withTaskList;
    if (m_bookmarkedOnly != 0) {
      // The bookmarks that restricted the list are not part of the stream.
      m_bookmarkedOnly = 0;
      outcome.bookmarkRestrictionDropped = true;
    }
  }
  return outcome;
}

void BarchartSettings::SerializeFreeTextItems(CValueArchive& archive, const BarchartStreamParts& parts) {
  CArchive& stream = *archive.GetArchive();
  if (stream.IsStoring()) {
    stream.WriteInt32(static_cast<std::int32_t>(m_freeTextItems.size()));
    for (CFreeTextItem& item : m_freeTextItems) item.Serialize(stream);
    return;
  }
  const std::int32_t count = stream.ReadInt32();
  if (count < 0)
    throw CArchiveException(CArchiveException::badIndex, stream.GetFileName(),
                            "The chart's text boxes and pictures have a negative count");
  for (std::int32_t i = 0; i < count; ++i) {
    CFreeTextItem item;
    item.Serialize(stream, parts.version7Pictures, parts.planVersion);
    // Appended, not put at the head: the list keeps its order through every
    // save and load (and layout undo).
    m_freeTextItems.push_back(std::move(item));
  }
}

}  // namespace quel
