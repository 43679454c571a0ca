/*
 * Converts the text of XML children into database values. A child that is missing or does not
 * parse becomes an empty MpdValue, which is stored as NULL, so one bad value does not stop the
 * export. MpdFlag is the exception and gives false.
 */
#include "exchange/msproject/database/mpd/mpd_xml_values.h"

#include <cmath>
#include <string>

#include "exchange/msproject/facade/msp_project_file.h"
#include "exchange/msproject/facade/msp_values.h"

namespace quel {

const XmlElement& MpdCollection(const MspProjectFile& project, std::string_view name) {
  // Static, so the returned reference stays valid; callers can loop over a missing collection
  // without a null test.
  static const XmlElement empty;
  const XmlElement* collection = project.Collection(name);
  return collection != nullptr ? *collection : empty;
}

MpdValue MpdText(const XmlElement& record, std::string_view child) {
  const XmlElement* element = record.FindChild(child);
  if (element == nullptr) return {};
  // An element that is present but empty gives an empty string, not NULL.
  return element->text;
}

MpdValue MpdInteger(const XmlElement& record, std::string_view child) {
  long long value = 0;
  if (!ParseMspInteger(ChildText(record, child), value)) return {};
  return value;
}

MpdValue MpdNumber(const XmlElement& record, std::string_view child, double scale) {
  double value = 0;
  if (!ParseMspNumber(ChildText(record, child), value)) return {};
  return value * scale;
}

bool MpdFlag(const XmlElement& record, std::string_view child) {
  const std::string_view text = ChildText(record, child);
  return text == "1" || text == "true";
}

MpdValue MpdDate(std::string_view text, bool dayOnly) {
  double date = 0;
  if (!ParseMspDateTime(text, date)) return {};
  return dayOnly ? std::floor(date) : date;
}

MpdValue MpdDateOf(const XmlElement& record, std::string_view child, bool dayOnly) {
  return MpdDate(ChildText(record, child), dayOnly);
}

MpdValue MpdTimeOfDay(std::string_view text) {
  if (text.empty()) return {};
  // OLE dates count days from 1899-12-30, so this date adds 0 and leaves the fraction of the day:
  // 12:00 gives 0.5.
  return MpdDate("1899-12-30T" + std::string(text));
}

MpdValue MpdDuration(std::string_view text, double perMinute) {
  double minutes = 0;
  if (!ParseMspDuration(text, minutes)) return {};
  // Rounds to the nearest unit, since a cast alone would cut 4799.9999 to 4799.
  return static_cast<long long>(std::llround(minutes * perMinute));
}

MpdValue MpdDurationOf(const XmlElement& record, std::string_view child, double perMinute) {
  return MpdDuration(ChildText(record, child), perMinute);
}

const XmlElement* MpdFirstBaseline(const XmlElement& record) {
  for (const XmlElement* baseline : record.ChildrenNamed("Baseline"))
    if (ChildText(*baseline, "Number") == "0") return baseline;
  return nullptr;
}

}  // namespace quel
