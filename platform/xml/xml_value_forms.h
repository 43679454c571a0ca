#pragma once
// The fixed text forms of values in every XML file of the system: booleans
// "true"/"false", dates "YYYY-MM-DD" with a compact "YYYYMMDD" form, and
// line breaks as "<CRLF>".
#include <string>
#include <string_view>

#include "core/dates/ole_date_time.h"

namespace quel {

std::string XmlBoolText(bool value);
// True exactly for "true" (case matters).
bool ParseXmlBool(std::string_view text);

// Every CR LF pair as "<CRLF>", and back.
std::string EncodeXmlLineBreaks(std::string_view text);
std::string DecodeXmlLineBreaks(std::string_view text);

// "YYYY-MM-DD" of a valid date (the time of day is dropped); empty otherwise.
std::string XmlDateText(const OleDateTime& date);
// "YYYYMMDD" of a valid date; empty otherwise.
std::string XmlCompactDateText(const OleDateTime& date);
// Characters 1-4 year, 6-7 month, 9-10 day (the separators are not looked
// at); with time also 12-13 hour and 15-16 minute. Invalid when the parts are
// no date.
OleDateTime ParseXmlDateText(std::string_view text, bool withTime);

}  // namespace quel
