#pragma once
// Values of a Project XML record in the units of a project database; a
// missing or unreadable element gives NULL.
#include <string_view>

#include "core/xml/xml_element.h"
#include "exchange/msproject/database/mpd/mpd_table_rows.h"

namespace quel {

class MspProjectFile;

// The project's collection ("Tasks", "Calendars"); an empty element when
// the file has none.
const XmlElement& MpdCollection(const MspProjectFile& project, std::string_view name);

MpdValue MpdText(const XmlElement& record, std::string_view child);
MpdValue MpdInteger(const XmlElement& record, std::string_view child);
// The number times `scale` (costs are kept in hundredths).
MpdValue MpdNumber(const XmlElement& record, std::string_view child, double scale = 1.0);
bool MpdFlag(const XmlElement& record, std::string_view child);
// A date and time ("2024-03-04T08:00:00") as an OLE date; `dayOnly` keeps
// the day (exceptions are stored from midnight to midnight).
MpdValue MpdDate(std::string_view text, bool dayOnly = false);
MpdValue MpdDateOf(const XmlElement& record, std::string_view child, bool dayOnly = false);
// A time of day ("08:00:00") as an OLE time on 1899-12-30.
MpdValue MpdTimeOfDay(std::string_view text);
// A duration ("PT8H0M0S") in `perMinute` parts of a minute: tenths for
// durations, thousandths for work.
MpdValue MpdDuration(std::string_view text, double perMinute);
MpdValue MpdDurationOf(const XmlElement& record, std::string_view child, double perMinute);

// The Baseline child of baseline number 0; null when there is none.
const XmlElement* MpdFirstBaseline(const XmlElement& record);

}  // namespace quel
