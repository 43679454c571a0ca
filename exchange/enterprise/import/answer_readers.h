#pragma once
// Reading the bridge's answer documents: each child value as text, integer,
// number or date, with fixed values that tell a missing child from a given
// one. Patterns count element positions from 0 ("Start[0]" is the first
// Start), the way the bridge's callers have always written them.
#include <string>
#include <string_view>

#include "core/dates/ole_date_time.h"

namespace quel {
class CXmlNodeWrapper;
}

namespace quel::enterprise {

class AnswerRecord;

// What ReadChildInt gives for a missing or empty child (hex 4A4D4120).
inline constexpr int kAbsentInt = 1246576928;
// What ReadChildDouble gives for a missing or empty child.
inline constexpr double kAbsentDouble = -999999999.0;

// The pattern with each numeric position predicate moved from 0-based to
// XPath's 1-based counting ("a/b[0]" becomes "a/b[1]").
std::string AnswerPatternToXPath(std::string_view pattern);

// "" when the node is empty or nothing is selected.
std::string ReadChildTextPlain(const CXmlNodeWrapper& node, std::string_view pattern);
// kAbsentInt when missing, empty or not a base-10 number.
int ReadChildInt(const CXmlNodeWrapper& node, std::string_view pattern);
// kAbsentDouble when missing, empty or not a number.
double ReadChildDouble(const CXmlNodeWrapper& node, std::string_view pattern);
// An XML Schema date-time ("2024-05-10T17:00:05", with fractions, "Z" or an
// offset); the null date when missing, empty, nil or not a date-time. The
// wall-clock time is taken as written: the bridge writes the database's
// own times, which carry no zone.
OleDateTime ReadChildDate(const CXmlNodeWrapper& node, std::string_view pattern);

// The same over an answer's light records. A nil date is an empty one: the
// schema-instance mark allows no content.
std::string ReadChildTextPlain(const AnswerRecord& record, std::string_view pattern);
int ReadChildInt(const AnswerRecord& record, std::string_view pattern);
double ReadChildDouble(const AnswerRecord& record, std::string_view pattern);
OleDateTime ReadChildDate(const AnswerRecord& record, std::string_view pattern);
// The date-time text alone, read the same way; the database's stored form
// "2009-03-02 09:00" (a space, no seconds) reads too.
OleDateTime ParseSchemaDateTime(std::string_view text);

}  // namespace quel::enterprise
