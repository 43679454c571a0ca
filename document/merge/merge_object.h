#pragma once
// One sub-plan merged into a plan: where it came from, what the merge added
// to its task texts, its plan information and where de-merge writes it back.
//
// Stored line: the 23 fields in order, separated by TAB. A line written here
// starts with '@' and escapes '%', TAB, '|', '#', CR and LF inside its texts
// as "%XX", so a line holds no list separator and stays whole in the plan's
// merge list; the file time is a 64-bit count of seconds and the password is
// kept scrambled. Lines of earlier plans (no '@', texts as they are, '#' as
// "||^||", a signed 32-bit time, the password possibly in clear) still read.
// Missing fields read as empty texts and 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace quel {

// Where a merge put a text: at the start, at the end, or (1 and up) inserted
// at that character position.
inline constexpr int kMergeTextAtStart = -2;
inline constexpr int kMergeTextAtEnd = -1;

class CMergeObject {
 public:
  CMergeObject() = default;
  explicit CMergeObject(std::string_view storedLine);
  ~CMergeObject() = default;

  std::string GetStoredLine() const;

  int id = -1;
  std::string originalPath;
  std::string nameText;
  std::string descriptionText;
  std::string wbsText;
  int namePlacement = 0;
  int descriptionPlacement = 0;
  int wbsPlacement = 0;
  std::string demergePath;
  bool demerge = false;
  std::string title;
  std::string subtitle1;
  std::string subtitle2;
  std::string planner;
  std::string company;
  std::string manager;
  std::string notes;
  std::string password;
  bool summaryTask = false;
  // Seconds since 1970 of the original file's modification.
  std::int64_t originalFileTime = 0;
  bool restoreNames = true;
  bool restoreDescriptions = true;
  bool restoreWbs = true;

  bool operator==(const CMergeObject&) const = default;
};

}  // namespace quel
