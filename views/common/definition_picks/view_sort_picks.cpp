/*
 * A sort reaches the view through ApplySortFile whether it was picked from the menu or in the
 * selector; both callers only find the path and pass on its result.
 */
#include "views/common/definition_picks/view_sort_picks.h"

#include <memory>
#include <optional>

#include "document/brenmo_doc.h"
#include "document/definitions/definition_dialogs.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_manager.h"
#include "document/definitions/definition_menus.h"
#include "model/sorting/sort_spec.h"
#include "views/common/view_base.h"

namespace quel {

bool ApplySortFile(CViewBase& view, const std::filesystem::path& file) {
  CBrenmoDoc* plan = view.GetDocument();
  if (plan == nullptr) return false;
  // The plan's task fields go to the reader, so the sort is read for this view's plan.
  std::unique_ptr<CSortSpec> sort = ReadSortFile(plan->Context(), &plan->GetTaskFields(), file);
  if (sort == nullptr) return false;
  view.ApplySort(sort.get());
  return true;
}

bool ApplySortMenuPick(CViewBase& view, int id) {
  CBrenmoDoc* plan = view.GetDocument();
  const std::filesystem::path* file = plan != nullptr ? plan->GetDefinitionMenus().sorts.FindFile(id) : nullptr;
  return file != nullptr && ApplySortFile(view, *file);
}

bool ChooseAndApplySort(CViewBase& view, IDefinitionDialogs& dialogs) {
  // Tested before the selector opens, so the user is not asked for a sort that could not be
  // applied.
  if (view.GetDocument() == nullptr) return false;
  const std::optional<IDefinitionDialogs::Choice> choice = dialogs.SelectDefinition(kManagedSorts, false);
  return choice.has_value() && ApplySortFile(view, choice->path);
}

}  // namespace quel
