#pragma once
// "Ignore/Restore Links": sets or clears the ignore flag of every link of
// one category, or of every link of the plan, with automatic time analysis
// and view redrawing off while it works and both on afterwards (also when a
// call fails), then one time analysis.
#include <string>
#include <vector>

#include "modules/user_field_linker/set_links_window.h"
#include "platform/automation/dispatch.h"

namespace quel::userfields {

class SetLinksForm final : public SetLinksWindow {
 public:
  // The plan's category names (its link data), category 1 chosen.
  SetLinksForm(Ref<Dispatch> application, Ref<Dispatch> plan);

  const std::vector<std::string>& CategoryEntries() const override { return entries_; }
  int ChosenCategory() const override { return chosen_; }
  void ChooseCategory(int entry) override { chosen_ = entry; }
  void SetIgnoreOnLinks(bool ignore, bool allLinks) override;
  const std::string& ResultText() const override { return result_; }

 private:
  Ref<Dispatch> application_;
  Ref<Dispatch> plan_;
  std::vector<std::string> entries_;
  int chosen_ = 1;
  std::string result_;
};

// The entries of the plan's category names: "k - name" or "k"; 0 to 255
// without link data.
std::vector<std::string> PlanCategoryEntries(Dispatch& plan);

}  // namespace quel::userfields
