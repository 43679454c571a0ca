/*
 * Keeps the tab list and the two maps keyed by tab number in step, so that number n means the same
 * tab in all of them.
 */
#include "companions/report_browser/viewer_tabs.h"

#include "companions/common/tool_box.h"

namespace quel::reportbrowser {

std::string TabCaption(std::string_view reportFile) { return FileTitle(reportFile) + "     "; }

// Builds a new map so that no moved entry overwrites one still to be read. With keys 1, 2 and 3,
// closing 2 keeps 1 and turns 3 into 2.
void RenumberAfterClose(std::map<std::string, Ref<Dispatch>>& byTab, int closed) {
  std::map<std::string, Ref<Dispatch>> renumbered;
  for (auto& [key, value] : byTab) {
    const int number = std::stoi(key);
    if (number == closed) continue;
    renumbered[std::to_string(number > closed ? number - 1 : number)] = std::move(value);
  }
  byTab = std::move(renumbered);
}

int ViewerTabs::Add(ViewerTab tab) {
  tabs_.push_back(std::move(tab));
  return Count();
}

void ViewerTabs::Close(int number) {
  if (number < 1 || number > Count()) return;
  RenumberAfterClose(plans, number);
  RenumberAfterClose(crystalReports, number);
  tabs_.erase(tabs_.begin() + (number - 1));
}

}  // namespace quel::reportbrowser
