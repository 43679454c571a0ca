#include "core/application_context.h"

#include "core/headless_prompt.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/tokens.h"

namespace quel {

namespace {
constexpr unsigned int kMonthAbbreviationsString = 7501;
constexpr unsigned int kTaskTypeNamesString = 7534;
}  // namespace

ApplicationContext::ApplicationContext()
    : prompt_(std::make_shared<HeadlessPrompt>(*this)),
      clock_(std::make_shared<SystemClock>()),
      shell_(std::make_shared<quel::HeadlessShell>()),
      messagePump_(std::make_shared<HeadlessMessagePump>()) {}

ApplicationContext::~ApplicationContext() = default;

void ApplicationContext::LoadNameTables() {
  const std::string months = LoadResString(kMonthAbbreviationsString);
  monthNames[0].clear();
  for (int month = 1; month <= 12; ++month)
    monthNames[static_cast<std::size_t>(month)] = GetHashToken(months, month - 1);
  const std::string taskTypes = LoadResString(kTaskTypeNamesString);
  for (int type = 0; type < 6; ++type)
    lowerTaskTypeNames[static_cast<std::size_t>(type)] = MakeLower(GetHashToken(taskTypes, type));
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
