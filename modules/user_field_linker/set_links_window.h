#pragma once
// "Ignore/Restore Links" as the program's dialog drives it: the category
// entries, the chosen one, the four actions and their result line.
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/module_window.h"

namespace quel::userfields {

inline constexpr std::string_view kSetLinksFormName = "frmSetLinks";

class SetLinksWindow : public ModuleWindow {
 public:
  std::string_view FormName() const override { return kSetLinksFormName; }
  // Entry k is category k: "k" or "k - name".
  virtual const std::vector<std::string>& CategoryEntries() const = 0;
  virtual int ChosenCategory() const = 0;
  // The entry chosen; -1 for a typed text that matches none.
  virtual void ChooseCategory(int entry) = 0;
  // The ignore flag to set, for the chosen category's links or for all.
  virtual void SetIgnoreOnLinks(bool ignore, bool allLinks) = 0;
  // "<n> links were changed." after an action; "" before.
  virtual const std::string& ResultText() const = 0;
};

}  // namespace quel::userfields
