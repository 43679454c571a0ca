/*
 * Stores or loads a counted run of named sections through one value archive, with the same
 * exchange functions serving both directions. When storing, each name is written just before its
 * section, in a fixed order. When loading, the position picks the exchange function, and for the
 * second and third the name decides whether the content reaches the plan. An unwanted section is
 * still opened and closed, because the next name follows it in the stream.
 */
#include "document/files/native/plan_extra_sections.h"

#include <algorithm>
#include <string>

#include "core/text_format.h"
#include "document/files/native/plan_calendars_file.h"
#include "document/files/native/plan_settings_file.h"
#include "platform/archive.h"
#include "platform/xml/xml_messages.h"

namespace quel {

namespace {

// The storing branch writes exactly this many names and sections; one added there must raise this
// number too, or a reader stops before it.
constexpr int kNamedSectionCount = 3;

void ExchangeLinkColours(PlanFileParts& parts) {
  CValueArchive& values = parts.valueArchive;
  std::vector<ColourRef>& colours = parts.linkColours;
  // Only grows the table, so the loop below can index every slot in both directions; entries
  // beyond that number are neither written nor changed.
  if (colours.size() < static_cast<std::size_t>(kLinkColourCount))
    colours.resize(static_cast<std::size_t>(kLinkColourCount), ColourRef{0});
  values.BeginSection(kLinkColorsSection);
  for (int i = 0; i < kLinkColourCount; ++i) values.SectionDWord(colours[static_cast<std::size_t>(i)]);
  values.EndSection();
}

void ExchangeCalendarExceptions(PlanFileParts& parts, bool apply) {
  CValueArchive& values = parts.valueArchive;
  std::string xml = values.IsStoring() ? BuildCalendarExceptionsXml(parts.calendars) : std::string();
  values.BeginSection(kCalendarExceptionsSection);
  const bool present = values.SectionString(xml);
  values.EndSection();
  // The section is already closed here, so leaving early keeps the place in the stream and changes
  // no calendar.
  if (!values.IsLoading() || !apply || !present) return;
  if (std::optional<quel::XmlParseError> refused = ReadCalendarExceptionsXml(parts.calendars, xml)) {
    refused->url = values.GetArchive()->GetFileName();
    quel::ShowXmlParseError(&parts.context, *refused);
  }
}

void ExchangeRiskPercentiles(PlanFileParts& parts, bool apply) {
  CValueArchive& values = parts.valueArchive;
  RiskPercentileTable& table = parts.riskPercentiles;
  const bool storing = values.IsStoring();
  // Both values start from the table's own, so an element the file lacks leaves the table's size
  // or group name as it was.
  int count = static_cast<int>(table.entries.size());
  std::string setting = table.groupName;
  values.BeginSection(kRiskPercentilesSection);
  const bool hasCount = values.SectionInt(count);
  const bool hasSetting = values.SectionString(setting);
  if (storing) {
    for (const RiskPercentileEntry& entry : table.entries) {
      std::string text = GetRiskPercentileEntryText(entry);
      values.SectionString(text);
    }
  } else if (apply) {
    // Only the entries the settings built are filled.
    const int filled = std::clamp(count, 0, static_cast<int>(table.entries.size()));
    // With 5 entries built, a count of 8 fills 5; a count of 3 fills 3 and the table is then cut
    // to 3. An entry whose text is absent keeps its value.
    for (int i = 0; i < filled; ++i) {
      std::string text;
      if (values.SectionString(text)) SetRiskPercentileEntryText(table.entries[static_cast<std::size_t>(i)], text);
    }
    if (hasCount) table.entries.resize(static_cast<std::size_t>(filled));
    if (hasSetting) table.groupName = setting;
  }
  values.EndSection();
}

void ExchangeName(CValueArchive& values, std::string& name) { values.SerializeString(name); }

}  // namespace

void SerializeNamedExtraSections(PlanFileParts& parts) {
  CValueArchive& values = parts.valueArchive;
  CArchive& archive = *values.GetArchive();
  int count = kNamedSectionCount;
  values.SerializeInt(count);

  if (archive.IsStoring()) {
    std::string name(kLinkColorsSection);
    ExchangeName(values, name);
    ExchangeLinkColours(parts);
    name = kCalendarExceptionsSection;
    ExchangeName(values, name);
    ExchangeCalendarExceptions(parts, false);
    name = kRiskPercentilesSection;
    ExchangeName(values, name);
    ExchangeRiskPercentiles(parts, false);
    return;
  }

  // Bounds the loop by what is left in the archive: with 40 remaining, a count of 41 is refused
  // before any section is read.
  if (count < 0 || static_cast<std::size_t>(count) > archive.Remaining())
    throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                            Format("Cannot read \"%s\": it claims %d named sections", archive.GetFileName(), count));
  for (int i = 0; i < count; ++i) {
    std::string name;
    // A file with one named section holds the link colours without a name.
    if (count > 1) ExchangeName(values, name);
    if (i == 0) {
      ExchangeLinkColours(parts);
    } else if (i == 1) {
      ExchangeCalendarExceptions(parts, name == kCalendarExceptionsSection);
    } else if (i == 2) {
      ExchangeRiskPercentiles(parts, name == kRiskPercentilesSection);
    } else {
      values.BeginSection(name);
      values.EndSection();
    }
  }
}

}  // namespace quel
