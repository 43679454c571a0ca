#include "core/application_context.h"

#include "core/headless_prompt.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/tokens.h"

namespace quel {

namespace {
constexpr unsigned int kMonthAbbreviationsString = 7501;
constexpr unsigned int kTaskTypeNamesString = 7534;
constexpr unsigned int kWeekdayAbbreviationsString = 7500;
constexpr unsigned int kMonthNamesString = 7503;
constexpr unsigned int kWeekdayNamesString = 2817;
constexpr unsigned int kOrdinalWordsString = 2818;

// Token i of the text into entry i + first of the table.
template <std::size_t N>
void FillTable(std::array<std::string, N>& table, const std::string& text, std::size_t first) {
  for (std::size_t entry = first; entry < N; ++entry)
    table[entry] = GetHashToken(text, static_cast<int>(entry - first));
}
}  // namespace

ApplicationContext::ApplicationContext()
    : prompt_(std::make_shared<HeadlessPrompt>(*this)),
      clock_(std::make_shared<SystemClock>()),
      shell_(std::make_shared<quel::HeadlessShell>()),
      messagePump_(std::make_shared<HeadlessMessagePump>()) {}

ApplicationContext::~ApplicationContext() = default;

void ApplicationContext::LoadNameTables() {
  FillTable(fullMonthNames, LoadResString(kMonthNamesString), 1);
  fullMonthNames[0].clear();
  FillTable(monthNames, LoadResString(kMonthAbbreviationsString), 1);
  monthNames[0].clear();
  for (std::size_t month = 0; month < monthNames.size(); ++month) upperMonthNames[month] = MakeUpper(monthNames[month]);
  FillTable(taskTypeNames, LoadResString(kTaskTypeNamesString), 0);
  for (std::size_t type = 0; type < taskTypeNames.size(); ++type)
    lowerTaskTypeNames[type] = MakeLower(taskTypeNames[type]);
  FillTable(weekdayAbbreviations, LoadResString(kWeekdayAbbreviationsString), 0);
  FillTable(weekdayNames, LoadResString(kWeekdayNamesString), 0);
  FillTable(ordinalWords, LoadResString(kOrdinalWordsString), 0);
  fillPatterns = ProgramFillPatterns();
}

void ApplicationContext::SetStatusText(const std::string& text) const {
  if (statusTextHook) statusTextHook(text);
}

void ApplicationContext::SetWaitCursor(bool busy) const {
  if (waitCursorHook) waitCursorHook(busy);
}

const quel::ActivePlan* ApplicationContext::GetActivePlan() const {
  return activePlanProvider ? activePlanProvider() : nullptr;
}

std::string ApplicationContext::GetIniString(std::string_view section, std::string_view key,
                                             std::string_view defaultValue) const {
  if (iniStringReader) return iniStringReader(section, key, defaultValue);
  return std::string(defaultValue);
}

}  // namespace quel
