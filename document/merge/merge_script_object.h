#pragma once
// One plan of a merge script with its merge options, and the text the Merge
// Plans list shows for it. Stored line: fields 1 to 15 separated by TAB,
// texts as they are; missing fields read as empty texts and 0.
#include <string>
#include <string_view>

#include "core/colour_ref.h"

namespace quel {

// Where a merge puts a text (name, description or WBS placement).
inline constexpr int kScriptTextAtEnd = 0;
inline constexpr int kScriptTextAtPosition = 1;
inline constexpr int kScriptTextAtStart = 2;

// What CheckFileState found at the entry's path.
enum MergeFileState { kMergeFileUnknown = 0, kMergeFileOk = 1, kMergeFileInUse = 2, kMergeFileNotFound = 3 };

// The longest path the Merge Plans list shows whole.
inline constexpr int kMergeListPathLength = 50;

class CMergeScriptObject {
 public:
  CMergeScriptObject() = default;
  explicit CMergeScriptObject(std::string_view storedLine);
  ~CMergeScriptObject() = default;

  std::string GetStoredLine() const;

  // Ok when the file opens, in use while a plan holds its lock (in this
  // program or another instance), not found when it does not exist; any
  // other failure leaves the state as it was.
  void CheckFileState();
  // "[ok] " and the like, then the path shortened to kMergeListPathLength.
  std::string GetDisplayText() const;
  // Red in use, grey not found, else black.
  ColourRef GetStateTextColour() const;
  // One line per non-empty text: "Task Names: …\r\n", then descriptions, WBS.
  std::string GetChangesText() const;
  static std::string GetChangeText(std::string_view text, int placement, int position);

  std::string path;
  bool createSummaryTask = true;
  std::string summaryTaskId;
  std::string summaryTaskDescription;
  bool removeDates = false;
  std::string nameText;
  std::string descriptionText;
  std::string wbsText;
  int namePlacement = kScriptTextAtEnd;
  int descriptionPlacement = kScriptTextAtEnd;
  int wbsPlacement = kScriptTextAtEnd;
  int namePosition = 1;
  int descriptionPosition = 1;
  int wbsPosition = 1;
  bool allowDemerge = true;
  // Not stored.
  int fileState = kMergeFileUnknown;
};

}  // namespace quel
