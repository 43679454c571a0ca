#pragma once
// The batch update file the older planner's batch program reads to take
// task values back into its project: fixed-column command lines, one "CDI"
// line per mapped custom data item and one "CODE" line with the activity
// code area for every task that is not a summary or monitor.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/olderplanner/mallor_items.h"

namespace quel {

class CBrenmoDoc;

inline constexpr std::size_t kMallorCodeAreaLength = 64;

// The ID made exactly 10 wide: right-aligned when it begins with a whole
// number other than 0, left-aligned otherwise.
std::string FormatMallorActivityId(std::string_view id);
// The project name padded with blanks or cut to 4 characters.
std::string GetMallorBatchProjectName(std::string_view project);
// "<project>_bat.txt".
std::string MallorBatchFileName(std::string_view project);

// One task as the file sees it: its ID and type, and its text of a mapped
// item's field.
struct MallorBatchTask {
  std::string id;
  int taskType = 0;
  std::function<std::string(const CMallorCDIObject& item)> valueOf;
};

// 64 '*' with every activity-code item's value at its place; a value
// longer than its item is cut (with a warning), a place past the area is
// clipped to it.
std::string BuildMallorCodeArea(const MallorCDIList& items, const MallorBatchTask& task, std::string& warnings);

// The whole file's text, lines ending in "\n" but the last.
struct MallorBatchHeader {
  std::string folder;
  std::string project;
  std::string userName;
};
std::string BuildMallorBatchText(const MallorBatchHeader& header, const MallorCDIList& items,
                                 const std::vector<MallorBatchTask>& tasks, std::string& warnings);

// Writes the text with CR LF line ends; false when the file cannot be
// created or written (nothing is left behind then).
bool WriteMallorBatchText(const std::filesystem::path& path, std::string_view text);

// The plan's file beside the project: dates in date format 13 while the
// values are read (the plan's own format is back afterwards, whatever
// happens). The path is given in either case.
bool WriteMallorBatchFile(CBrenmoDoc& plan, const MallorBatchHeader& header, const MallorCDIList& items,
                          std::filesystem::path& path, std::string& warnings);

}  // namespace quel
