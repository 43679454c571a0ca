/*
 * Wraps the handlers and update rules already in the table with a check for a running schedule
 * check, then adds the commands that start one. The new commands are added after the wrapping and
 * so carry their own check. The closures hold a pointer to the plan, which must outlive them.
 */
#include "document/commands/schedule_check_commands.h"

#include <utility>

#include "document/brenmo_doc.h"
#include "document/commands/document_command_binder.h"
#include "document/schedule_check/schedule_check_start.h"
#include "platform/commands/command_state.h"

namespace quel {

void AddScheduleCheckCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan,
                                     ScheduleCheckCommandHosts hosts) {
  CBrenmoDoc* doc = &plan;
  // The old handler is moved into the new closure before the slot is overwritten, so nothing is
  // lost.
  for (auto& [name, handler] : handlers.commands)
    handler = [doc, inner = std::move(handler)](int id) {
      if (!IsScheduleCheckRunning(*doc)) inner(id);
    };
  const auto guardUpdate = [doc](CommandTarget::UpdateHandler inner) {
    return [doc, inner = std::move(inner)](CommandState& state) {
      if (IsScheduleCheckRunning(*doc)) {
        state.Enable(false);
        return;
      }
      if (inner) inner(state);
    };
  };
  for (auto& [name, rule] : handlers.updates) rule = guardUpdate(std::move(rule));
  for (auto& [id, rule] : handlers.updatesById) rule = guardUpdate(std::move(rule));
  // Deferred so that the host is fetched when a run starts, not at registration; without a source
  // a default host is used.
  const auto hostOf = [source = hosts.host] { return source ? source() : ScheduleCheckHost{}; };
  handlers.Command("OnRunScheduleCheck", [doc, hostOf](int) {
    if (!IsScheduleCheckRunning(*doc)) OnRunScheduleCheck(*doc, hostOf());
  });
  if (hosts.optionsDialog)
    handlers.Command("OnScheduleCheckOptions", [doc, hostOf, dialog = hosts.optionsDialog](int) {
      // The running test comes first, so the dialog never opens during a run.
      if (!IsScheduleCheckRunning(*doc) && dialog()) OnRunScheduleCheck(*doc, hostOf());
    });
}

}  // namespace quel
