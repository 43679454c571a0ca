#pragma once
// Small pure conversions between the program's internal codes and their
// texts: task types, percent-complete methods, link types, the one-letter
// codes of the version 7 plan format, risk-result field names, user-field
// names of the older exchange layouts and date-format patterns.
#include <string>
#include <string_view>

namespace quel {

class ApplicationContext;

// Task types: 0 Normal, 1 Summary, 2 Start Milestone, 3 Monitor, 4 Hammock,
// 5 Finish Milestone. The display type adds 6 Milestone for both kinds.
bool IsMilestoneType(int taskType);
// 0, 1, 3, 4 unchanged; 2 and 5 give 6; any other -1.
int TaskTypeForDisplay(int taskType);
// The name of a display type; empty beyond the list.
std::string GetTaskTypeName(int displayType);
// The lower-case name of task type 0-5 from the application's table; empty
// for any other type.
std::string GetLowerTaskTypeName(const ApplicationContext& context, int taskType);
// The name of percent-complete method 0-4; empty beyond the list.
std::string GetPercentCompleteTypeName(int definition);

// Link types: 0 ss, 1 sf, 2 fs, 3 ff, 4 summary ss, 7 summary ff; any other
// gives "unknown".
std::string GetLinkTypeText(int linkType);
// " F-S " gives 2: lower-cased, trimmed and stripped of '-', then compared
// with ss, sf, fs, ff. Anything else -1.
int ParseLinkType(std::string_view text);

// Letters of the version 7 plan format.
// 'H' 4 (Hammock), 'M' 5 with the finish flag and 2 without, 'R' 3, 'S' 1,
// any other 0 (Normal); either case.
int TaskTypeFromLetter(char letter, bool finish);
// 'a' 2, 'r' 4 for milestones and 1 otherwise, 'v' 3, any other 0.
int PercentCompleteTypeFromLetter(char letter, int taskType);
// 'i' 0 (infinite), 'c' 1 (constant), any other 2 (profiled).
int SupplyTypeFromLetter(char letter);
// 'f' 0 Front, 'b' 1 Back, 's' 3 Spread, any other 2 Normal.
int LoadingFromLetter(char letter);
// 0 'a', 1 'b', 2 'r', 3 'e', any other 't'.
char LetterForCode(int code);

// User fields of the older exchange layouts: 24 in the extended layout, 16
// in the standard one.
int GetLegacyUserFieldCount(bool extended);
// "<nothing>" for -1, "User Text 1" ... or "unsupported".
std::string GetLegacyUserFieldName(int index, bool extended);

// Risk-result fields 0-332; the measure of each is its number modulo 3
// (0 finish date, 1 cost, 2 duration).
int GetResultFieldCount();
int GetResultMeasure(int resultField);
// "Plan Finish Date (001%)" ... "Plan Duration (100%)", "Plan Cost Mean",
// "Plan Cost Baseline Probability"; "Error!!" below 0 and "unsupported"
// above 332.
std::string GetResultFieldName(int resultField);

// The time-formatting pattern of a date-format type ("%d/%m/%Y" for 1);
// 0 and unknown types give "%d/%m/%y".
std::string GetDateFormatPattern(int dateFormat);

}  // namespace quel
