#pragma once
// The checks an enterprise import makes over the whole plan once its tasks
// are in, and the stored lists it hands to the plan: each gives the lines
// the import's log shows.
#include <string>
#include <string_view>
#include <vector>

namespace quel {
class CBrenmoDoc;
}

namespace quel::enterprise {

// A level-of-effort task linked on its start only is scheduled differently
// here: one warning line per such task (string 2265).
std::vector<std::string> LevelOfEffortWarnings(const CBrenmoDoc& plan);

// Actual dates on or after the data date are not used when scheduling: they
// move to the interim dates (strings 9330 and 9212); a finish milestone
// whose actual start is the data date keeps both; an actual finish without
// an actual start is cleared. The warning lines, in task order.
std::vector<std::string> MoveFutureActuals(CBrenmoDoc& plan);

// A '#'-list whose first token counts the entries ("2#a#b"): the entries;
// a count that is no number or larger than the list gives what is there.
std::vector<std::string> SplitMappingList(std::string_view text);

}  // namespace quel::enterprise
