/*
 * Loads the fixed words of task field texts into one structure and gives bounds-checked access to
 * its lists. Load reads each string resource once, cutting the "#"-separated ones into entries,
 * and the field rules later pick an entry by number through ListEntry.
 */
#include "document/fields/task_field_fixed_texts.h"

#include <cstddef>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/string_ids.h"
#include "model/string_ids.h"

namespace quel {

namespace {

// Lists of names, one text with "#" between the names.

std::vector<std::string> LoadList(unsigned int number) {
  std::vector<std::string> list;
  SplitTokensFrom(list, LoadResString(number), U'#', 0);
  return list;
}

}  // namespace

TaskFieldFixedTexts TaskFieldFixedTexts::Load() {
  TaskFieldFixedTexts texts;
  const std::string typeNames = LoadResString(kStrTaskTypeNames);
  // The array's six slots set the number of names taken, not the length of the resource text.
  for (std::size_t type = 0; type < texts.taskTypeNames.size(); ++type)
    texts.taskTypeNames[type] = GetHashToken(typeNames, static_cast<int>(type));
  texts.yesLetter = Utf16Left(LoadResString(kStrYes), 1);
  texts.constraintMarker = LoadResString(kStrConstraintMarker);
  texts.actualMarker = LoadResString(kStrActualMarker);
  texts.ignored = LoadResString(kStrIgnored);
  texts.noCalendar = LoadResString(kStrNoCalendar);
  texts.never = LoadResString(kStrNever);
  texts.defaultSplit = LoadResString(kStrDefaultSplit);
  texts.unlimited = LoadResString(kStrUnlimited);
  texts.percentCompleteMethods = LoadList(kStrPercentCompleteNames);
  texts.criticalNames = LoadList(kStrCriticalNames);
  texts.warningNames = LoadList(kStrWarningsList);
  texts.constraintTypes = LoadList(kStrConstraintList);
  texts.loadingNames = LoadList(kStrLoadingNames);
  texts.canStretchNames = LoadList(kStrCanStretchList);
  return texts;
}

// Returns a reference, so the fallback has to be static to outlive the call. In a list of three, n
// = 2 gives the last entry, while n = 3 and n = -1 give the empty text. A reference to a real
// entry lasts only as long as the list is left unchanged.
const std::string& ListEntry(const std::vector<std::string>& list, int n) {
  static const std::string empty;
  if (n < 0 || static_cast<std::size_t>(n) >= list.size()) return empty;
  return list[static_cast<std::size_t>(n)];
}

}  // namespace quel
