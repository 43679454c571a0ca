#include "document/fields/task_field_fixed_texts.h"

#include <cstddef>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/tokens.h"

namespace quel {

namespace {

std::vector<std::string> LoadList(unsigned int number) {
  std::vector<std::string> list;
  SplitTokensFrom(list, LoadResString(number), U'#', 0);
  return list;
}

}  // namespace

TaskFieldFixedTexts TaskFieldFixedTexts::Load() {
  TaskFieldFixedTexts texts;
  const std::string typeNames = LoadResString(7534);
  for (std::size_t type = 0; type < texts.taskTypeNames.size(); ++type)
    texts.taskTypeNames[type] = GetHashToken(typeNames, static_cast<int>(type));
  texts.yesLetter = Utf16Left(LoadResString(6521), 1);
  texts.constraintMarker = LoadResString(8321);
  texts.actualMarker = LoadResString(8320);
  texts.ignored = LoadResString(8316);
  texts.noCalendar = LoadResString(2218);
  texts.never = LoadResString(8317);
  texts.defaultSplit = LoadResString(8318);
  texts.unlimited = LoadResString(6572);
  texts.percentCompleteMethods = LoadList(7320);
  texts.criticalNames = LoadList(8041);
  texts.warningNames = LoadList(8046);
  texts.constraintTypes = LoadList(7296);
  texts.loadingNames = LoadList(7528);
  texts.canStretchNames = LoadList(7211);
  return texts;
}

const std::string& ListEntry(const std::vector<std::string>& list, int n) {
  static const std::string empty;
  if (n < 0 || static_cast<std::size_t>(n) >= list.size()) return empty;
  return list[static_cast<std::size_t>(n)];
}

}  // namespace quel
