#include "document/fields/task_field_fixed_texts.h"

#include <cstddef>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/tokens.h"

namespace quel {

namespace {

constexpr unsigned kTextTaskTypeNames = 7534;
constexpr unsigned kTextYes = 6521;
constexpr unsigned kTextConstraintMarker = 8321;
constexpr unsigned kTextActualMarker = 8320;
constexpr unsigned kTextIgnored = 8316;
constexpr unsigned kTextNoCalendar = 2218;
constexpr unsigned kTextNever = 8317;
constexpr unsigned kTextDefaultSplit = 8318;
constexpr unsigned kTextUnlimited = 6572;
// Lists of names, one text with "#" between the names.
constexpr unsigned kTextPercentCompleteMethods = 7320;
constexpr unsigned kTextCriticalNames = 8041;
constexpr unsigned kTextWarningNames = 8046;
constexpr unsigned kTextConstraintTypes = 7296;
constexpr unsigned kTextLoadingNames = 7528;
constexpr unsigned kTextCanStretchNames = 7211;


std::vector<std::string> LoadList(unsigned int number) {
  std::vector<std::string> list;
  SplitTokensFrom(list, LoadResString(number), U'#', 0);
  return list;
}

}  // namespace

TaskFieldFixedTexts TaskFieldFixedTexts::Load() {
  TaskFieldFixedTexts texts;
  const std::string typeNames = LoadResString(kTextTaskTypeNames);
  for (std::size_t type = 0; type < texts.taskTypeNames.size(); ++type)
    texts.taskTypeNames[type] = GetHashToken(typeNames, static_cast<int>(type));
  texts.yesLetter = Utf16Left(LoadResString(kTextYes), 1);
  texts.constraintMarker = LoadResString(kTextConstraintMarker);
  texts.actualMarker = LoadResString(kTextActualMarker);
  texts.ignored = LoadResString(kTextIgnored);
  texts.noCalendar = LoadResString(kTextNoCalendar);
  texts.never = LoadResString(kTextNever);
  texts.defaultSplit = LoadResString(kTextDefaultSplit);
  texts.unlimited = LoadResString(kTextUnlimited);
  texts.percentCompleteMethods = LoadList(kTextPercentCompleteMethods);
  texts.criticalNames = LoadList(kTextCriticalNames);
  texts.warningNames = LoadList(kTextWarningNames);
  texts.constraintTypes = LoadList(kTextConstraintTypes);
  texts.loadingNames = LoadList(kTextLoadingNames);
  texts.canStretchNames = LoadList(kTextCanStretchNames);
  return texts;
}

const std::string& ListEntry(const std::vector<std::string>& list, int n) {
  static const std::string empty;
  if (n < 0 || static_cast<std::size_t>(n) >= list.size()) return empty;
  return list[static_cast<std::size_t>(n)];
}

}  // namespace quel
