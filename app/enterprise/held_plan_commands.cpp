/*
 * Swaps each handler and update rule in the table for a lambda that keeps the old one and asks the
 * session at the time of the call, so a single pass serves all later runs. Commands left without a
 * rule then get one by id, so that they grey as well. Whatever joins the table after this pass
 * stays unguarded.
 */
#include "app/enterprise/held_plan_commands.h"

#include <utility>

#include "document/brenmo_doc.h"
#include "document/commands/document_command_binder.h"
#include "document/commands/document_command_table.h"
#include "document/plan_session.h"
#include "platform/commands/command_state.h"

namespace quel {

void AddHeldPlanCommandGuard(DocumentCommandHandlers& handlers, CBrenmoDoc& plan) {
  CBrenmoDoc* doc = &plan;
  // The capture moves the old handler out before the assignment fills its slot again. An empty
  // handler stays an empty inner and does nothing.
  for (auto& [name, handler] : handlers.commands)
    handler = [doc, inner = std::move(handler)](int id) {
      if (!doc->GetSession().IsHeld() && inner) inner(id);
    };
  const auto guardRule = [doc](CommandTarget::UpdateHandler inner) {
    return [doc, inner = std::move(inner)](CommandState& state) {
      if (doc->GetSession().IsHeld()) {
        state.Enable(false);
        return;
      }
      if (inner) inner(state);
    };
  };
  for (auto& [name, rule] : handlers.updates) rule = guardRule(std::move(rule));
  for (auto& [id, rule] : handlers.updatesById) rule = guardRule(std::move(rule));
  // A command that no rule covers shows as disabled too (a command's own
  // rule would stand before the table's, so only where the table has none).
  const auto table = DocumentCommandTable();
  const auto ruled = [&](int id) {
    for (const DocumentCommandEntry& entry : table)
      if (entry.kind == DocumentCommandKind::Update && entry.Covers(id) && handlers.updates.count(entry.handler) != 0)
        return true;
    return false;
  };
  // try_emplace keeps a rule that the id already has, wrapped above.
  for (const DocumentCommandEntry& entry : table)
    if (entry.kind == DocumentCommandKind::Command && handlers.commands.count(entry.handler) != 0 &&
        !ruled(entry.first))
      handlers.updatesById.try_emplace(entry.first, guardRule({}));
}

}  // namespace quel
