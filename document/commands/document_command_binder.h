#pragma once
// Fills a plan window's command target from the document's command table:
// each entry whose handler is given is added in table order, so the first
// matching entry wins. A command whose handler is not built yet, and that
// nothing else in the program handles, waits: it is disabled.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/commands/command_target.h"

namespace quel {

class CBrenmoDoc;
struct DocumentCommandEntry;

struct DocumentCommandHandlers {
  // By the handler names of the table.
  std::map<std::string, CommandTarget::Handler, std::less<>> commands;
  std::map<std::string, CommandTarget::UpdateHandler, std::less<>> updates;
  // A command's own state, ahead of the table's rule for it (or where the
  // table gives it none), by command id.
  std::map<int, CommandTarget::UpdateHandler> updatesById;

  void Command(std::string_view name, CommandTarget::Handler handler) {
    commands[std::string(name)] = std::move(handler);
  }
  void Update(std::string_view name, CommandTarget::UpdateHandler handler) {
    updates[std::string(name)] = std::move(handler);
  }
};

// The document's named enabling rules over the plan, under their table names.
void AddDocumentUpdateRules(DocumentCommandHandlers& handlers, CBrenmoDoc& plan);

// Adds the table's entries that have handlers, in table order; nothing else.
void BindDocumentCommandHandlers(CommandTarget& target, const DocumentCommandHandlers& handlers);

// As Bind, and every command entry without a handler that `handledElsewhere`
// does not claim (its first id asked) waits, disabled. The waiting entries,
// in table order.
std::vector<const DocumentCommandEntry*> FillDocumentCommandTarget(
    CommandTarget& target, const DocumentCommandHandlers& handlers,
    const std::function<bool(int id)>& handledElsewhere);

}  // namespace quel
