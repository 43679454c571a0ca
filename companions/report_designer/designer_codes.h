#pragma once
// The designer's code tables: field types, comparison operators and the
// logic words that join filter lines, with their texts; and the split of a
// field's display form "LEVEL.Field".
#include <string>
#include <string_view>

namespace quel {

enum FieldTypeCode : int {
  kFieldOther = 0,
  kFieldText = 1,
  kFieldNumber = 2,
  kFieldList = 3,
  kFieldDate = 4,
  kFieldCurrency = 5,
  kFieldPercentage = 6,
  kFieldQualLevel = 7,
  kFieldBoolean = 8,
};

enum LogicCode : int { kLogicUnknown = 0, kLogicAnd = 1, kLogicOr = 2, kLogicNone = -1 };

// The type word ("TEXT", "number", ...) as its code; 0 for any other word.
int FieldTypeFromText(std::string_view word);
// Whether a field of the type compares only by "=" and "<>".
bool OffersEqualityOnly(int type);
// The operator's grid text ("<>"), or its XPath form ("!="); "" for codes
// outside 1 to 6.
std::string OperatorText(int code, bool xpathForm = false);
// The code of an exact grid text; 0 for any other text.
int OperatorFromText(std::string_view text);
// "and"/"or" in any case with blanks around: 1/2; "" is -1; anything else 0.
int LogicFromText(std::string_view text);
// " And "/" Or " (the word alone when trimmed); "" for other codes.
std::string LogicJoinText(int code, bool trimmed);
// The parts before and after the first full stop; both "" without one.
std::string TextBeforeDot(std::string_view text);
std::string TextAfterDot(std::string_view text);
// A number as a file writes it: the point, no grouping, at most 15
// significant digits, 0 as "0".
std::string GeneralNumberText(double value);
// A whole file number: optional sign and digits, nothing else.
bool ReadWholeNumber(std::string_view text, int& value);
// A decimal number written with a point.
bool ReadDecimalNumber(std::string_view text, double& value);

}  // namespace quel

namespace quel {

// A stored date key "yyyymmdd" as the grid shows it, "dd/mm/yyyy" (a
// shorter key gives the parts it has); "" stays "".
std::string DateKeyToText(std::string_view key);
// The key of a text in exactly that day-first form; "" for any other text.
std::string DayFirstTextToKey(std::string_view text);

}  // namespace quel
