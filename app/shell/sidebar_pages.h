#pragma once
// The side bar's four guide pages ("Schedule Validation", "Develop Risk
// Model", "Run Risk Analysis", "Review Results") and the loading page, as
// HTML of our own, and what each of their links runs.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

inline constexpr int kSidebarLoadingPage = 2976;

// The pages in their order in the side bar.
const std::vector<int>& SidebarPages();
// The page's caption ("  Schedule Validation", with its two blanks).
std::string SidebarPageCaption(int page);
// The page's HTML; empty for a page that does not exist.
std::string SidebarPageHtml(int page);

struct SidebarLink {
  std::string_view id;
  int command;     // run through the program's command routing
  bool needsPlan;  // "No Active Plan." without one
};

// The link of the element id; null for an id no page acts on.
const SidebarLink* FindSidebarLink(std::string_view id);

}  // namespace quel
