/*
 * Switches the host to a named view and then to the table of the same name, stopping with an
 * exception at the first refusal. With no open project it returns before either call.
 */
#include "companions/msp_addin/risk_views.h"

#include <stdexcept>
#include <string>

#include "companions/msp_addin/schedule_checker/msp_calls.h"

namespace quel {

void ShowRiskView(Dispatch& application, std::string_view name) {
  const Ref<Dispatch> projects = MspObjectOf(application, "Projects");
  if (!projects || MspCollectionCount(*projects) == 0) return;
  for (const std::string_view member : {std::string_view("ViewApply"), std::string_view("TableApply")}) {
    CallArguments call;
    call.named.emplace_back("Name", Variant::Text(std::string(name)));
    const InvokeResult result = application.InvokeByName(member, InvokeKind::Method, call);
    // If ViewApply fails, the throw means that TableApply is not attempted.
    if (Failed(result.hr))
      throw std::runtime_error(result.error ? result.error->description : "Microsoft Project refused the view.");
  }
}

}  // namespace quel
