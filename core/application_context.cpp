/*
 * Gives the context working headless services from construction and fills its name tables from
 * string resources. The forwarding methods test their hook on every call, so hooks may be set or
 * removed at any time. Without a hook, setters do nothing and getters return a neutral value.
 */
#include "core/application_context.h"

#include "core/app/headless_prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text/tokens.h"

namespace quel {

namespace {

// Token i of the text into entry i + first of the table.
template <std::size_t N>
void FillTable(std::array<std::string, N>& table, const std::string& text, std::size_t first) {
  // With first = 1, entry 1 takes token 0 and entry 12 takes token 11; entry 0 is left untouched,
  // so the month loads clear it themselves.
  for (std::size_t entry = first; entry < N; ++entry)
    table[entry] = GetHashToken(text, static_cast<int>(entry - first));
}
}  // namespace

// The prompt receives *this before construction is complete, which works because its constructor
// only stores the reference.
ApplicationContext::ApplicationContext()
    : prompt_(std::make_shared<HeadlessPrompt>(*this)),
      clock_(std::make_shared<SystemClock>()),
      shell_(std::make_shared<quel::HeadlessShell>()),
      messagePump_(std::make_shared<HeadlessMessagePump>()) {}

ApplicationContext::~ApplicationContext() = default;

void ApplicationContext::LoadNameTables() {
  FillTable(fullMonthNames, LoadResString(kStrMonthNames), 1);
  fullMonthNames[0].clear();
  FillTable(monthNames, LoadResString(kStrMonthAbbreviations), 1);
  monthNames[0].clear();
  // Derived from the abbreviations, so this must run after they are filled; the empty entry 0
  // carries over. The lower-case task names depend on their table likewise.
  for (std::size_t month = 0; month < monthNames.size(); ++month) upperMonthNames[month] = MakeUpper(monthNames[month]);
  FillTable(taskTypeNames, LoadResString(kStrTaskTypeNames), 0);
  for (std::size_t type = 0; type < taskTypeNames.size(); ++type)
    lowerTaskTypeNames[type] = MakeLower(taskTypeNames[type]);
  FillTable(weekdayAbbreviations, LoadResString(kStrWeekdayAbbreviations), 0);
  FillTable(weekdayNames, LoadResString(kStrWeekdayNames), 0);
  FillTable(ordinalWords, LoadResString(kStrOrdinalWords), 0);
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
