/*
 * Switches automatic time analysis and workspace refresh off while the object lives; the
 * destructor switches both on and analyses once.
 */
#include "modules/user_field_linker/link_change_pause.h"

#include <utility>

#include "modules/common/automation_calls.h"

namespace quel::userfields {

LinkChangePause::LinkChangePause(Dispatch& plan) : plan_(plan), workspaces_(GetObjectValue(plan, "Workspaces")) {
  PutValue(plan_, "AutoTimeAnalyse", {Variant::Bool(false)});
  PutValue(*workspaces_, "AutoRefresh", {Variant::Bool(false)});
}

LinkChangePause::~LinkChangePause() {
  // Both settings end as true, whatever they were before; the analysis follows to cover the
  // changes made meanwhile.
  for (const auto& step : {std::pair<Dispatch*, const char*>{&plan_, "AutoTimeAnalyse"},
                           std::pair<Dispatch*, const char*>{workspaces_.Get(), "AutoRefresh"}}) {
    CallMember(*step.first, step.second, InvokeKind::PropertyPut, {Variant::Bool(true)});
  }
  CallMember(plan_, "TimeAnalyse", InvokeKind::Method);
}

}  // namespace quel::userfields
