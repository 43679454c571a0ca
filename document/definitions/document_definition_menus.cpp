// The plan document's menus of saved definitions.
#include "document/brenmo_doc.h"
#include "document/definitions/definition_menus.h"

namespace quel {

// Before the first rebuild this gives a shared empty set, so callers need no null check. A
// reference taken then stays on that empty set after the menus are built; ask again after a
// rebuild.
const DefinitionMenus& CBrenmoDoc::GetDefinitionMenus() const {
  static const DefinitionMenus kNone;
  return definitionMenus_ ? *definitionMenus_ : kNone;
}

void CBrenmoDoc::RebuildDefinitionMenus() {
  RebuildFilterMenu();
  RebuildSortMenu();
  RebuildQuickRiskMenu();
}

// May be the first rebuild to run, so it creates the set itself. Clear makes the ids start again
// at the menu's first one.
void CBrenmoDoc::RebuildFilterMenu() {
  if (!definitionMenus_) definitionMenus_ = std::make_unique<DefinitionMenus>();
  definitionMenus_->filters.Clear();
  BuildFilterMenu(context_, GetTaskFields(), definitionMenus_->filters);
}

void CBrenmoDoc::RebuildSortMenu() {
  if (!definitionMenus_) definitionMenus_ = std::make_unique<DefinitionMenus>();
  definitionMenus_->sorts.Clear();
  BuildSortMenu(context_, GetTaskFields(), definitionMenus_->sorts);
}

void CBrenmoDoc::RebuildQuickRiskMenu() {
  if (!definitionMenus_) definitionMenus_ = std::make_unique<DefinitionMenus>();
  definitionMenus_->quickRisks.Clear();
  BuildQuickRiskMenu(context_, definitionMenus_->quickRisks);
}

}  // namespace quel
