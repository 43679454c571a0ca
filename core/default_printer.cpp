/*
 * Keeps the default printer's name and port in the application context and warns when there is
 * none. A resource text stands in for a missing name and is also what the check compares against,
 * so both functions must use the same string.
 */
#include "core/default_printer.h"

#include "core/application_context.h"
#include "core/resource_strings.h"

namespace quel {

namespace {
constexpr unsigned int kNoDefaultPrinterString = 8978;
constexpr unsigned int kNoPrinterInstalledString = 6536;
constexpr unsigned int kApplicationTitleString = 1833;
}  // namespace

void ReadDefaultPrinter(ApplicationContext& context) {
  std::string name, port;
  // The lookup may be unset, and an empty name counts as a failed one.
  if (context.defaultPrinterLookup && context.defaultPrinterLookup(name, port) && !name.empty()) {
    context.m_strDefaultPrinter = name;
    context.m_strDefaultPrinterPort = port;
    return;
  }
  context.m_strDefaultPrinter = LoadResString(kNoDefaultPrinterString);
  context.m_strDefaultPrinterPort.clear();
}

bool CheckPrinterInstalled(ApplicationContext& context) {
  const std::string noDefault = LoadResString(kNoDefaultPrinterString);
  // A real name is not looked up again.
  if (context.m_strDefaultPrinter.empty() || context.m_strDefaultPrinter == noDefault) ReadDefaultPrinter(context);
  if (context.m_strDefaultPrinter != noDefault) return true;
  PromptRequest request;
  request.text = LoadResString(kNoPrinterInstalledString);
  request.caption = LoadResString(kApplicationTitleString);
  request.icon = PromptIcon::Warning;
  context.Prompt().Ask(request);
  return false;
}

}  // namespace quel
