/*
 * Connects the document's command table to a window's command target, matching entries to handlers
 * by name. The caller fills a DocumentCommandHandlers, optionally adds the standard enabling rules
 * with AddDocumentUpdateRules, and then binds it. Both binding functions run the same two passes,
 * first over command entries and then over update entries. Since the first match wins, a state
 * attached to a command in the first pass goes ahead of the table's named rule for the same id.
 */
#include "document/commands/document_command_binder.h"

#include "document/commands/document_command_table.h"
#include "document/commands/document_update_rules.h"
#include "platform/commands/command_state.h"

namespace quel {
namespace {

void Disable(CommandState& cmdUI) { cmdUI.Enable(false); }

// Gives null both for a missing name and for a name stored with an empty std::function, so callers
// treat the two alike. The maps compare with std::less<>, which lets find take the string_view
// without building a string.
template <typename Map>
const typename Map::mapped_type* Find(const Map& map, std::string_view name) {
  const auto found = map.find(name);
  return found == map.end() || !found->second ? nullptr : &found->second;
}

// `waiting` set: command entries without a handler wait unless claimed.
void Bind(CommandTarget& target, const DocumentCommandHandlers& handlers,
          const std::function<bool(int)>* handledElsewhere, std::vector<const DocumentCommandEntry*>* waiting) {
  // Commands are walked before updates on purpose: the per-id states and the Disable rule added in
  // this loop must be registered ahead of the named rules below.
  const auto table = DocumentCommandTable();
  for (const DocumentCommandEntry& entry : table) {
    if (entry.kind != DocumentCommandKind::Command) continue;
    if (const CommandTarget::Handler* handler = Find(handlers.commands, entry.handler)) {
      target.OnCommandRange(entry.first, entry.last, *handler);
      // The lookup uses the entry's first id, but the state covers its whole range. For an entry
      // 10 to 12, a state stored under 10 serves 10, 11 and 12, while one stored under 11 is not
      // consulted for it.
      const auto own = handlers.updatesById.find(entry.first);
      if (own != handlers.updatesById.end() && own->second) target.OnUpdateRange(entry.first, entry.last, own->second);
      continue;
    }
    // waiting is tested first because handledElsewhere is null whenever waiting is. An empty
    // function claims nothing, so the command then waits.
    if (waiting == nullptr || (*handledElsewhere && (*handledElsewhere)(entry.first))) continue;
    target.OnUpdateRange(entry.first, entry.last, Disable);
    waiting->push_back(&entry);
  }
  for (const DocumentCommandEntry& entry : table) {
    if (entry.kind != DocumentCommandKind::Update) continue;
    // An update entry without a rule is passed over and is not reported as waiting.
    if (const CommandTarget::UpdateHandler* rule = Find(handlers.updates, entry.handler))
      target.OnUpdateRange(entry.first, entry.last, *rule);
  }
}

}  // namespace

// try_emplace leaves a rule that is already present under the same name, so a caller can put in
// its own version beforehand. Rules that look at the plan keep a pointer to it, so the plan must
// outlive the handlers and any target they were bound to.
void AddDocumentUpdateRules(DocumentCommandHandlers& handlers, CBrenmoDoc& plan) {
  CBrenmoDoc* doc = &plan;
  const auto rule = [&handlers](std::string_view name, CommandTarget::UpdateHandler handler) {
    handlers.updates.try_emplace(std::string(name), std::move(handler));
  };
  rule("OnUpdateWhenNotEditing", [](CommandState& s) { OnUpdateWhenNotEditing(s); });
  rule("OnUpdateFileExport", [](CommandState& s) { OnUpdateWhenNotEditing(s); });
  rule("OnUpdateFileImport", [](CommandState& s) { OnUpdateWhenNotEditing(s); });
  rule("OnUpdateRiskWindow", [](CommandState& s) { OnUpdateRiskWindow(s); });
  // The tornado graph's second entry: the same rule, behind its first entry.
  rule("OnUpdateTornadoGraph", [](CommandState& s) { OnUpdateRiskWindow(s); });
  rule("OnUpdateWhenIdle", [doc](CommandState& s) { OnUpdateWhenIdle(*doc, s); });
  rule("OnUpdateRiskInput", [doc](CommandState& s) { OnUpdateRiskInput(*doc, s); });
  rule("OnUpdateRegisterCommand", [doc](CommandState& s) { OnUpdateRegisterCommand(*doc, s); });
  rule("OnUpdateTestRun", [doc](CommandState& s) { OnUpdateTestRun(*doc, s); });
  rule("OnUpdateImportLog", [doc](CommandState& s) { OnUpdateImportLog(*doc, s); });
  rule("OnUpdateEnterpriseProject", [doc](CommandState& s) { OnUpdateEnterpriseProject(*doc, s); });
  rule("OnUpdateMallorProject", [doc](CommandState& s) { OnUpdateMallorProject(*doc, s); });
  rule("OnUpdateExportToOlderPlanner", [doc](CommandState& s) { OnUpdateExportToOlderPlanner(*doc, s); });
  rule("OnUpdateMSProject", [doc](CommandState& s) { OnUpdateMSProject(*doc, s); });
  rule("OnUpdateServerProject", [doc](CommandState& s) { OnUpdateServerProject(*doc, s); });
  rule("OnUpdateFileUpdate", [doc](CommandState& s) { OnUpdateFileUpdate(*doc, s); });
  rule("OnUpdateOpenPlan", [doc](CommandState& s) { OnUpdateOpenPlan(*doc, s); });
  rule("OnUpdateFileSave", [doc](CommandState& s) { OnUpdateFileSave(*doc, s); });
  rule("OnUpdateDemerge", [doc](CommandState& s) { OnUpdateDemerge(*doc, s); });
  rule("OnUpdateFileSendMail", [](CommandState& s) { OnUpdateFileSendMail(s); });
}

void BindDocumentCommandHandlers(CommandTarget& target, const DocumentCommandHandlers& handlers) {
  Bind(target, handlers, nullptr, nullptr);
}

std::vector<const DocumentCommandEntry*> FillDocumentCommandTarget(CommandTarget& target,
                                                                   const DocumentCommandHandlers& handlers,
                                                                   const std::function<bool(int)>& handledElsewhere) {
  std::vector<const DocumentCommandEntry*> waiting;
  // Passing the list is what turns on the waiting behaviour in Bind. The collected pointers refer
  // to the table's own entries.
  Bind(target, handlers, &handledElsewhere, &waiting);
  return waiting;
}

}  // namespace quel
