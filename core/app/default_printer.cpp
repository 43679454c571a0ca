/*
 * Keeps the remembered printer name and port in the context, with the loaded "no default" text
 * itself standing for no printer, so both functions must use the same string resource.
 */
#include "core/app/default_printer.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"

namespace quel {

namespace {
}  // namespace

void ReadDefaultPrinter(ApplicationContext& context) {
  std::string name, port;
  // The lookup fills locals, so a failed one leaves nothing half-written in the context; success
  // with an empty name also counts as no printer.
  if (context.defaultPrinterLookup && context.defaultPrinterLookup(name, port) && !name.empty()) {
    context.m_strDefaultPrinter = name;
    context.m_strDefaultPrinterPort = port;
    return;
  }
  context.m_strDefaultPrinter = LoadResString(kStrNoDefaultPrinter);
  context.m_strDefaultPrinterPort.clear();
}

bool CheckPrinterInstalled(ApplicationContext& context) {
  const std::string noDefault = LoadResString(kStrNoDefaultPrinter);
  if (context.m_strDefaultPrinter.empty() || context.m_strDefaultPrinter == noDefault) ReadDefaultPrinter(context);
  if (context.m_strDefaultPrinter != noDefault) return true;
  PromptRequest request;
  request.text = LoadResString(kStrNoPrinterInstalled);
  request.caption = LoadResString(kStrProductName);
  request.icon = PromptIcon::Warning;
  context.Prompt().Ask(request);
  return false;
}

}  // namespace quel
