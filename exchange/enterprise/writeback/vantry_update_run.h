#pragma once
// "&Update Now" of the write-back: the plan's mapped task fields into user
// fields of the enterprise activities the tasks came from, and the mapped
// plan results into user fields of the plan's enterprise project, through a
// connected bridge. The bridge holds the whole update in one transaction
// that the closing Disconnect commits: the first database failure it
// reports ends the update at once with nothing written ("WARNING: ..." then
// "Failed to Update Project..."), "Update complete" follows only a
// successful commit. A value the bridge refuses before the database keeps
// its warning line and the update goes on. Dates go out as
// "2024-05-10 17:00" for the length of the update.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel {
class CBrenmoDoc;
class MallorProgressLog;
class Profile;
}  // namespace quel

namespace quel::enterprise {

class BridgeClient;

// The bridge's enmFieldType for a field entry's data type: FT_TEXT 0,
// FT_START_DATE 7, FT_END_DATE 8, FT_MONEY 3, FT_INT 4, FT_FLOAT_2_DECIMALS 5,
// anything else 0 (compared with case).
int VantryValueType(std::string_view dataType);
// The text an activity field of that data type takes from a task's field
// text: dates as they stand, whole numbers and amounts through the number
// (the plan's separators mapped; "0" for an empty text; amounts with six
// decimals); none for a text that is no number.
std::optional<std::string> ActivityValueText(const CBrenmoDoc& plan, std::string_view dataType,
                                             const std::string& fieldText);

// "JavaAPIUpdateBatchSize": above 512 taken as 512, below 1 the default 256.
int VantryUpdateBatchSize(int stored);

struct VantryUpdateRequest {
  CBrenmoDoc& plan;
  BridgeClient& bridge;  // connected; disconnected when the update ends
  MallorProgressLog& log;
  Profile& profile;      // the database's global fields section
  std::string database;  // its name
  std::vector<std::string> taskMappings;
  std::vector<std::string> projectMappings;
  int batchSize = 256;
  int codePage = 0;  // "CodePage" of the text values
};

enum class VantryUpdateEnd {
  kComplete,  // committed: "Update complete"
  kFailed,    // a database failure: nothing written
  kEarly,     // the results were missing or stale: what was sent is committed, the project part skipped
};

VantryUpdateEnd RunVantryUpdate(const VantryUpdateRequest& request);

}  // namespace quel::enterprise
