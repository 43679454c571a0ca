#pragma once
// The tab labels of a plan window, in tab order.
#include <string>
#include <vector>

#include "views/common/quel_tab_view.h"

namespace quel {

inline std::vector<std::string> Titles(const CQuelTabView& window) {
  std::vector<std::string> titles;
  for (int tab = 0; tab < window.GetTabsNum(); ++tab) titles.push_back(window.GetTabLabel(tab));
  return titles;
}

}  // namespace quel
