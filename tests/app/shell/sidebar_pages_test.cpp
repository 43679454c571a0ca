#include "app/shell/sidebar_pages.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/std_regex.h"

namespace quel {
namespace {

TEST(SidebarPages, EveryLinkOfEveryPageActsAndNeedsAPlanUnlessItOpensOne) {
  const std::set<std::string> noPlanNeeded = {"NewPlan", "ImportVantry", "ImportXER", "ImportMSP"};
  const std::regex linkId("<a class=\"cellStyle\" id=\"([A-Za-z]+)\"");
  int links = 0;
  for (int page : SidebarPages()) {
    const std::string html = SidebarPageHtml(page);
    EXPECT_NE(html.find("body id=\"CHtmlSidebar\""), std::string::npos) << page;
    for (std::sregex_iterator it(html.begin(), html.end(), linkId), end; it != end; ++it) {
      const std::string id = (*it)[1];
      const SidebarLink* link = FindSidebarLink(id);
      ASSERT_NE(link, nullptr) << id;
      EXPECT_EQ(link->needsPlan, noPlanNeeded.count(id) == 0) << id;
      ++links;
    }
  }
  EXPECT_EQ(links, 23);
  EXPECT_EQ(FindSidebarLink("ResponRiskReg")->command, FindSidebarLink("RiskReg")->command);
  EXPECT_EQ(FindSidebarLink("DistAnalyzer")->command, FindSidebarLink("CompScen")->command);
  EXPECT_EQ(FindSidebarLink("Unknown"), nullptr);
}

TEST(SidebarPages, CaptionsAndTheLoadingPage) {
  EXPECT_EQ(SidebarPageCaption(2268), "  Schedule Validation");
  EXPECT_EQ(SidebarPageCaption(2979), "  Review Results");
  EXPECT_NE(SidebarPageHtml(kSidebarLoadingPage).find("Loading Page..."), std::string::npos);
  EXPECT_TRUE(SidebarPageHtml(1).empty());
}

}  // namespace
}  // namespace quel
