#pragma once
// The settings part of the native plan file: tagged sections of the value
// archive with the plan's summary information, default-task template,
// options, risk options and views, levelling, net present value, enterprise
// and project links, splits and user values, interleaved with text lists,
// values and check markers. One routine writes and reads it in the same
// order; after reading it converts settings of files from older program
// versions.
#include <string>
#include <string_view>

#include "document/files/native/plan_file_parts.h"

namespace quel {

class TaskSplitTable;

// The build mark stored in the "Options" section.
inline constexpr std::string_view kOptionsBuildMark = "8.0.0037+";

// Writes (storing) or reads (loading) the whole settings part. Storing first
// makes the running program's version the plan's saved version. Loading sets
// only what the file holds and then converts settings by the writer's
// version (below 8.5: hours per day and working day start from the periods;
// below 8.6: calendar time periods off).
void SerializeSettingsSections(PlanFileParts& parts);

// The five plan user value sections and the list of their comments.
void SerializePlanUserValues(PlanFileParts& parts);

// The split table as "n|pause|resume|pause|resume...".
// The merged-plans text: item 0 the count, then one text per sub-plan.
void ReadMergedPlansText(std::string_view text, StringArray& plans);

std::string GetSplitTableText(const TaskSplitTable& splits);
// Appends each pair of such a text to the table (which is not emptied
// first); a text shorter than its count says gives the pairs it holds.
void SetSplitTableText(TaskSplitTable& splits, std::string_view text);

// The risk percentile table in its short form: the count, then per entry
// "|kind#field#percentage".
std::string GetRiskPercentilesShortText(const RiskPercentileTable& table);
// Replaces the table's entries by those of a short text: kinds and
// percentages (read with the point), colours by position from a palette of
// ten; at most the table's capacity.
void SetRiskPercentilesShortText(RiskPercentileTable& table, std::string_view text);

// One entry of the percentile table in its full text form
// ("kind#percentage#0###a1#a2#a3#a4#colour"), and back (kind, percentage and
// colour are taken).
std::string GetRiskPercentileEntryText(const RiskPercentileEntry& entry);
void SetRiskPercentileEntryText(RiskPercentileEntry& entry, std::string_view text);

// The old date format number of element 18 of "Options" (0 for formats 0-3,
// 1 for 4-7, 2 for 8-11, 0 otherwise), and the format a reader takes from it
// (1 and 3 give 6, 2 gives 8, anything else 0).
int OlderDateFormatNumber(int dateFormat);
int DateFormatFromOlderNumber(int number);

}  // namespace quel
