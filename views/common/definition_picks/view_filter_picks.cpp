/*
 * Menu picks and selector choices are both reduced to a file path and end in ApplyFilterFile,
 * which reads the filter against the plan's task fields and hands it to the view.
 */
#include "views/common/definition_picks/view_filter_picks.h"

#include <memory>
#include <optional>

#include "document/brenmo_doc.h"
#include "document/definitions/definition_dialogs.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_manager.h"
#include "document/definitions/definition_menus.h"
#include "model/filters/filter.h"
#include "views/common/view_base.h"

namespace quel {

bool ApplyFilterFile(CViewBase& view, const std::filesystem::path& file) {
  CBrenmoDoc* plan = view.GetDocument();
  if (plan == nullptr) return false;
  std::unique_ptr<CFilter> filter = ReadFilterFile(plan->Context(), &plan->GetTaskFields(), file);
  if (filter == nullptr) return false;
  // The filter is still owned here and is destroyed on return, so the view gets only a borrowed
  // pointer.
  view.ApplyFilter(filter.get());
  return true;
}

bool ApplyFilterMenuPick(CViewBase& view, int id) {
  CBrenmoDoc* plan = view.GetDocument();
  // A view without a plan gives a null file, the same result as an id the menu does not know.
  const std::filesystem::path* file = plan != nullptr ? plan->GetDefinitionMenus().filters.FindFile(id) : nullptr;
  return file != nullptr && ApplyFilterFile(view, *file);
}

bool ChooseAndApplyFilter(CViewBase& view, IDefinitionDialogs& dialogs) {
  if (view.GetDocument() == nullptr) return false;
  const std::optional<IDefinitionDialogs::Choice> choice = dialogs.SelectDefinition(kManagedFilters, false);
  return choice.has_value() && ApplyFilterFile(view, choice->path);
}

}  // namespace quel
