#pragma once
// The scheduling problems a plan read from Microsoft Project may carry, and
// the treatments the user picks for all the tasks of one problem at a time:
// actual dates on or after the data date (1), tasks without actuals whose
// Microsoft Project dates lie before it (2), and started tasks whose
// remaining duration does not reach their Microsoft Project finish (3).
// Each check lists its tasks, applies the chosen option and writes what it
// did to the import log.
#include <string>
#include <vector>

#include "core/app/choice_prompt.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

// The dialog templates of the three checks.
inline constexpr int kMspSanityDialog1 = 2370;
inline constexpr int kMspSanityDialog2 = 2371;
inline constexpr int kMspSanityDialog3 = 2390;

// One line of a check's list and the task it names; lists are kept in the
// order of their texts.
struct MspSanityLine {
  std::string text;
  int task = -1;
};
using MspSanityList = std::vector<MspSanityLine>;

struct MspSanityCheck1 {
  static MspSanityList List(const CBrenmoDoc& plan);
  // 0: actual dates become the data date - 1; 1: they are removed; 2: the
  // data date moves past the latest actual date.
  static void Apply(CBrenmoDoc& plan, const MspSanityList& list, int option, std::vector<std::string>& log);
};

struct MspSanityCheck2 {
  static MspSanityList List(const CBrenmoDoc& plan);
  // 0: actual dates from the imported early dates; 1: nothing changes.
  static void Apply(CBrenmoDoc& plan, const MspSanityList& list, int option, std::vector<std::string>& log);
};

struct MspSanityCheck3 {
  // Runs the plan's time analysis first.
  static MspSanityList List(CBrenmoDoc& plan);
  // 0: each remaining duration reaches the imported early finish from the
  // data date; 1: nothing changes.
  static void Apply(CBrenmoDoc& plan, const MspSanityList& list, int option, std::vector<std::string>& log);
};

// The request of a check's dialog: group 0 the options (none chosen when
// it opens), group 1 the listed lines (shown, never chosen).
ChoicePromptRequest MakeMspSanityRequest(int dialogId, const MspSanityList& list);
inline constexpr int kMspSanityOptionGroup = 0;
inline constexpr int kMspSanityLinesGroup = 1;

// Shows the three dialogs in turn; one with nothing to list is not shown.
// OK without an option gives "Please select an option." and asks again;
// Cancel (Escape) changes and writes nothing.
void RunMspSanityDialogs(ApplicationContext& context, CBrenmoDoc& plan, std::vector<std::string>& log);

}  // namespace quel
