#pragma once
// The fixed parts of the XML plan file (".plnx") that its writer and its
// reader share: the root and its namespaces, the version texts, the month
// names, the texts of the plan-level link calendar settings, the text form
// every written value passes through, and the date-time text parser.
#include <string>
#include <string_view>

#include "core/program_version.h"

namespace quel {

class CXmlDocumentWrapper;
class CXmlNodeWrapper;

inline constexpr std::string_view kXmlPlanRootPrefix = "qlp";
inline constexpr std::string_view kXmlPlanRootName = "Plan";
inline constexpr std::string_view kXmlPlanNamespace = "urn:quellarion:plan";
inline constexpr std::string_view kXmlSchemaFileName = "QuellarionSchema.xsd";

inline constexpr std::string_view kXmlFileVersionText = "2.1";
inline constexpr std::string_view kXmlProgramVersionText = kProgramVersionText;
// Files of program versions below this one keep risk correlations in the
// older form.
inline constexpr int kXmlCurrentCorrelationVersion = 850040;

// Gives the empty document its declaration and a root element in the
// namespace under the prefix ("prefix:name"); the elements below it stay
// without a namespace. Throws XmlError when that fails.
CXmlNodeWrapper CreatePrefixedRoot(CXmlDocumentWrapper& document, std::string_view prefix, std::string_view name,
                                   std::string_view nameSpace);

// "January" .. "December" for 1 .. 12; empty for any other number.
std::string GetXmlMonthName(int month);

// A plan-level link calendar setting's word: -1, -2, -3 the first, second
// or third word of "No Calendar#Succeeding Task#Preceding Task"; empty for
// any other number.
std::string GetLinkCalendarWord(int setting);

// The text as an XML document can carry it: every character XML 1.0 does
// not allow (control characters but tab, line feed and carriage return,
// U+FFFE, U+FFFF) and every byte that is not part of valid UTF-8 becomes a
// space, so a written file always reads back.
std::string XmlSafeText(std::string_view text);

// The value forms every section writes (booleans: XmlBoolText of the XML
// layer): an integer in decimal digits and a number as "%f" (six decimals,
// a point).
std::string XmlIntText(long long value);
std::string XmlNumberText(double value);

// Whether the progress text for item `number` of `count` is shown: the
// first, the last and every 64th, so large plans do not spend their time
// formatting texts.
inline bool IsXmlProgressShown(int number, int count) { return number == 1 || number == count || number % 64 == 0; }

// The number of a "QuellarionVersion" text: every dot removed, then the
// leading integer (missing or no digits: 0).
int XmlProgramVersionNumber(std::string_view text);

// The leading integer of the 1-based characters [first, first + count) of
// the text; 0 past its end.
int XmlTextField(std::string_view text, std::size_t first, std::size_t count);

// Upper-cases the text and takes, each as a leading integer, the year from
// characters 1-4, month 6-7, day 9-10, hour 12-13 and minute 15-16
// (characters beyond the end give 0). False when the day is below 0 or
// above 31; the fields are filled in any case.
bool ParseXmlDateTime(std::string_view text, int& day, int& month, int& year, int& hour, int& minute);

}  // namespace quel
