/*
 * Builds the resource tree while the form is constructed, by passing the resources read from the
 * plan straight to the tree builder. The form then holds only the finished model, so later changes
 * to the plan do not appear in it.
 */
#include "modules/resource_tree/resource_tree_form.h"

#include "core/text/user_locale.h"
#include "modules/common/module_message.h"
#include "modules/common/wait_pointer_scope.h"
#include "modules/resource_tree/plan_resources_reading.h"

namespace quel::restree {

ResourceTreeForm::ResourceTreeForm(Dispatch& application, Dispatch& plan) {
  {
    // The inner block ends the wait pointer's scope before the message below can open.
    const MouseWaitPointerScope wait(application);
    model_ = BuildResourceTree(ReadPlanResources(plan, UserLocale::FromEnvironment()));
  }
  if (model_.truncated)
    ShowModuleMessage(kResourceTreeTitle,
                      "The resource tree is too large to show in full: only its first 10,000 entries are shown.",
                      PromptButtons::Ok, PromptIcon::Information);
}

}  // namespace quel::restree
