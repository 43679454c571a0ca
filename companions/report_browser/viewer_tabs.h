#pragma once
// The report tabs: their captions, tool tips and command lines, and the two
// maps keyed by a tab's number (the plan each tab came from, the Crystal
// report of a Crystal tab), renumbered when a tab closes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel::reportbrowser {

struct ViewerTab {
  std::string caption;
  std::string toolTip;
  std::string tag;  // the whole command line
};

// The file's name without folder and ending, and five blanks.
std::string TabCaption(std::string_view reportFile);

// Removes the key of tab `closed` and moves every higher key one down.
void RenumberAfterClose(std::map<std::string, Ref<Dispatch>>& byTab, int closed);

class ViewerTabs {
 public:
  // The new tab's number (from 1).
  int Add(ViewerTab tab);
  void Close(int number);
  int Count() const { return static_cast<int>(tabs_.size()); }
  const ViewerTab& At(int number) const { return tabs_[static_cast<std::size_t>(number - 1)]; }

  std::map<std::string, Ref<Dispatch>> plans;
  std::map<std::string, Ref<Dispatch>> crystalReports;

 private:
  std::vector<ViewerTab> tabs_;
};

}  // namespace quel::reportbrowser
