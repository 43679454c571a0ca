#pragma once
// "Resource Tree" over the active plan: the tree, built once when the form
// is made (with the program's wait pointer on), and browsed only.
#include <string_view>

#include "modules/common/module_window.h"
#include "modules/resource_tree/resource_tree_model.h"
#include "platform/automation/dispatch.h"

namespace quel::restree {

inline constexpr std::string_view kResourceTreeFormName = "frmResourceTree";
inline constexpr const char* kResourceTreeTitle = "Resource Tree";

class ResourceTreeForm final : public ModuleWindow {
 public:
  // A tree cut short at the node limit is said so once.
  ResourceTreeForm(Dispatch& application, Dispatch& plan);
  std::string_view FormName() const override { return kResourceTreeFormName; }
  const ResourceTreeModel& Model() const { return model_; }

 private:
  ResourceTreeModel model_;
};

}  // namespace quel::restree
