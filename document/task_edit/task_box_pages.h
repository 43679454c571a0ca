#pragma once
// The pages of the task details box: their numbers, the tab groups that
// hold them, which task types each page supports, and how a group chooses
// and brings forward a page.
#include <string>
#include <vector>

namespace quel {

namespace task_pages {
inline constexpr int kGeneral = 0;
inline constexpr int kDates = 1;
inline constexpr int kConstraints = 2;
inline constexpr int kLinks = 3;
inline constexpr int kResources = 4;
inline constexpr int kCosts = 5;
inline constexpr int kRiskGroup = 6;
inline constexpr int kUserGroup = 7;
inline constexpr int kSplitGroup = 8;
inline constexpr int kDurationUncertainty = 9;
inline constexpr int kExistenceRisk = 10;
inline constexpr int kResourceUncertainty = 11;
inline constexpr int kProbabilisticBranch = 12;
inline constexpr int kProbabilisticLinks = 13;
inline constexpr int kFirstUserPage = 14;
inline constexpr int kUserNotes = 20;
inline constexpr int kSplitDates = 21;
inline constexpr int kLevelingOptions = 22;
}  // namespace task_pages

// Whether a page shows for a task of the type (0 Normal ... 5 Finish
// Milestone); an unsupported page shows the group's notice instead.
bool IsTaskPageSupported(int page, int taskType);

// A tab group of pages: the box itself or one of its three groups.
class TaskPageGroup {
 public:
  struct Page {
    int number = -1;
    std::string label;
    bool supported = true;
    // The page is itself a group.
    TaskPageGroup* group = nullptr;
  };

  // `labelString` holds the tabs' labels separated by '#'; the pages are
  // numbered from `firstPage` on.
  TaskPageGroup(unsigned int labelString, int firstPage, int pageCount, int currentPage);

  const std::vector<Page>& Pages() const { return pages_; }
  // The tab index of the page, -1 when the group holds none.
  int FindPage(int number) const;
  int GetCurrentPage() const { return currentPage_; }
  int GetActiveTab() const { return activeTab_; }
  // Selects the page's tab; with `remember` it becomes the page the group
  // shows when reloaded.
  void SelectPage(int number, bool remember);
  // The user chose a tab.
  void ShowPageAt(int tab, bool remember);
  void SetPageSupported(int number, bool supported);
  bool IsPageSupported(int number) const;
  // Brings the page forward, through the sub-group that holds it; false
  // when no group holds it.
  bool GoToPage(int number);
  void SetSubGroup(int number, TaskPageGroup* group);
  // Sets the supported flags of the group's pages for the task's type.
  void UpdateSupported(int taskType);

 private:
  std::vector<Page> pages_;
  int currentPage_;
  int activeTab_ = -1;
};

}  // namespace quel
