/*
 * Keeps the tabs of a page group and finds, selects and flags pages by number. Nearly every method
 * goes through FindPage, which turns a page number into a tab index or -1, and callers treat -1 as
 * nothing to do. A group remembers a current page separately from its active tab, so a tab can be
 * shown without becoming the page to return to. Sub-groups are linked by plain pointers that the
 * group does not own.
 */
#include "document/task_edit/task_box_pages.h"

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "model/fields/task_schedule_fields.h"

namespace quel {

namespace tp = task_pages;

// A group page can be supported while a page inside it is not: for a type that is neither normal
// nor monitor, kRiskGroup gives true but kDurationUncertainty gives false.
bool IsTaskPageSupported(int page, int taskType) {
  switch (page) {
    case tp::kLinks:
    case tp::kResources:
    case tp::kRiskGroup:
    case tp::kExistenceRisk:
    case tp::kResourceUncertainty:
    case tp::kProbabilisticBranch:
    case tp::kProbabilisticLinks:
      return taskType != kTaskMonitor;
    case tp::kSplitGroup:
    case tp::kDurationUncertainty:
    case tp::kSplitDates:
    case tp::kLevelingOptions:
      return taskType == kTaskNormal;
    default:
      return true;
  }
}

TaskPageGroup::TaskPageGroup(unsigned int labelString, int firstPage, int pageCount, int currentPage)
    : currentPage_(currentPage) {
  const std::string labels = LoadResString(labelString);
  // Token i labels page firstPage + i: with firstPage 9 and pageCount 5, token 0 labels page 9 and
  // token 4 labels page 13.
  for (int i = 0; i < pageCount; ++i) pages_.push_back({firstPage + i, GetHashToken(labels, i), true, nullptr});
}

int TaskPageGroup::FindPage(int number) const {
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].number == number) return static_cast<int>(i);
  return -1;
}

void TaskPageGroup::ShowPageAt(int tab, bool remember) {
  // Also catches the -1 that SelectPage passes on for an unknown page; the active tab then stays.
  if (tab < 0 || tab >= static_cast<int>(pages_.size())) return;
  if (remember) currentPage_ = pages_[static_cast<std::size_t>(tab)].number;
  activeTab_ = tab;
}

void TaskPageGroup::SelectPage(int number, bool remember) {
  if (remember) currentPage_ = number;
  ShowPageAt(FindPage(number), remember);
}

void TaskPageGroup::SetPageSupported(int number, bool supported) {
  const int tab = FindPage(number);
  if (tab >= 0) pages_[static_cast<std::size_t>(tab)].supported = supported;
}

bool TaskPageGroup::IsPageSupported(int number) const {
  const int tab = FindPage(number);
  return tab >= 0 && pages_[static_cast<std::size_t>(tab)].supported;
}

bool TaskPageGroup::GoToPage(int number) {
  if (FindPage(number) >= 0) {
    SelectPage(number, true);
    return true;
  }
  // Looks one level down. GoToPage(11) on the box finds no such page among 0 to 8, but the group
  // behind page 6 holds 9 to 13, so the box selects 6 and that group selects 11.
  for (const Page& page : pages_) {
    if (page.group == nullptr || page.group->FindPage(number) < 0) continue;
    SelectPage(page.number, true);
    page.group->SelectPage(number, true);
    return true;
  }
  return false;
}

void TaskPageGroup::SetSubGroup(int number, TaskPageGroup* group) {
  const int tab = FindPage(number);
  if (tab >= 0) pages_[static_cast<std::size_t>(tab)].group = group;
}

void TaskPageGroup::UpdateSupported(int taskType) {
  for (Page& page : pages_) page.supported = IsTaskPageSupported(page.number, taskType);
}

}  // namespace quel
