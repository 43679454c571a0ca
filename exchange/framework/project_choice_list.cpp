/*
 * Builds a sorted list of project names and keeps the line selected apart from the project
 * confirmed, so moving the selection alone chooses nothing.
 */
#include "exchange/framework/project_choice_list.h"

#include <algorithm>

#include "core/text.h"

namespace quel {

ProjectChoiceList::ProjectChoiceList(const std::vector<std::string>& names) {
  // Skipped empty names still count: "", "B", "a" gives a as 3, B as 2.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty()) lines_.push_back(Line{names[i], static_cast<int>(i) + 1});
  std::stable_sort(lines_.begin(), lines_.end(),
                   [](const Line& a, const Line& b) { return CompareNoCase(a.name, b.name) < 0; });
  if (!lines_.empty()) selected_ = 0;
}

void ProjectChoiceList::Select(int line) {
  selected_ = line >= 0 && line < static_cast<int>(lines_.size()) ? line : -1;
}

bool ProjectChoiceList::Confirm() {
  if (selected_ < 0) return false;
  chosen_ = lines_[static_cast<std::size_t>(selected_)].project;
  return true;
}

}  // namespace quel
