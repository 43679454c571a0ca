// The links of an XER file organised by WBS: placed at once beside the
// summary tree, they must leave the plan exactly as the one-by-one path
// does. Random files are imported twice, the second time with a last link
// that closes a loop, which sends every link through the plan's own checks
// one at a time (and is refused itself).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xer/xer_test_import.h"
#include "tests/support/test_numbers.h"

namespace quel {
namespace {

using Numbers = TestNumbers;

struct XerLink {
  int successor = 0;
  int predecessor = 0;
  std::string type;
  std::string hours;
};

// Every ninth activity is a level of effort (a hammock).
bool IsLevelOfEffort(int activity) { return activity % 9 == 0; }

// One project with a WBS tree, activities under its nodes and the links
// given.
std::string XerText(Numbers& random, int activities, int nodes, const std::vector<XerLink>& links) {
  std::ostringstream out;
  out << "ERMHDR\t6.0.0\t2009-03-01\tProject\tADMIN\tAdmin\tdbA\tProject Management\tUSD\r\n";
  out << "%T\tPROJECT\r\n%F\tproj_id\tproj_short_name\texport_flag\tplan_start_date\tlast_recalc_date\tclndr_id\r\n"
         "%R\t1\tPLAN\tY\t2009-03-02 08:00\t2009-03-02 08:00\t1\r\n";
  out << "%T\tCALENDAR\r\n%F\tclndr_id\tproj_id\tclndr_name\tday_hr_cnt\tweek_hr_cnt\tclndr_data\r\n"
         "%R\t1\t\tOffice\t8\t40\t(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|16:00)())))"
         "(0||3()((0||0(s|08:00|f|16:00)())))(0||4()((0||0(s|08:00|f|16:00)())))(0||5()((0||0(s|08:00|f|16:00)())))"
         "(0||6()((0||0(s|08:00|f|16:00)())))(0||7()())))))\r\n";
  out << "%T\tPROJWBS\r\n%F\twbs_id\tproj_id\tparent_wbs_id\tproj_node_flag\tseq_num\twbs_short_name\twbs_name\r\n";
  out << "%R\t1\t1\t0\tY\t0\tplan\tThe plan\r\n";
  for (int n = 2; n <= nodes; ++n)
    out << "%R\t" << n << "\t1\t" << random.Below(n - 1) + 1 << "\tN\t" << n << "\tw" << n << "\tNode " << n << "\r\n";
  out << "%T\tTASK\r\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\tremain_drtn_hr_cnt"
         "\ttarget_drtn_hr_cnt\r\n";
  for (int a = 1; a <= activities; ++a)
    out << "%R\t" << a << "\t1\t" << random.Below(nodes) + 1 << "\t1\t" << (IsLevelOfEffort(a) ? "TT_LOE" : "TT_Task")
        << "\tA" << a << "\tActivity " << a << "\t8\t8\r\n";
  out << "%T\tTASKPRED\r\n%F\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt\r\n";
  for (std::size_t l = 0; l < links.size(); ++l)
    out << "%R\t" << l + 1 << "\t" << links[l].successor << "\t" << links[l].predecessor << "\t1\t1\t" << links[l].type
        << "\t" << links[l].hours << "\r\n";
  out << "%E\r\n";
  return out.str();
}

// Links mostly from a lower to a higher activity number; some repeat an
// earlier one (refused as added already), some go back (a loop now and
// then), some have a lag of part of a day (rounded, and told).
std::vector<XerLink> RandomLinks(Numbers& random, int activities, int count, bool backward) {
  const char* types[] = {"PR_FS", "PR_SS", "PR_FF", "PR_SF"};
  const char* hours[] = {"0", "8", "4", "16"};
  std::vector<XerLink> links;
  while (static_cast<int>(links.size()) < count) {
    if (!links.empty() && random.Below(10) == 0) {
      links.push_back(links[static_cast<std::size_t>(random.Below(static_cast<int>(links.size())))]);
      continue;
    }
    int a = random.Below(activities) + 1;
    int b = random.Below(activities) + 1;
    if (a == b) continue;
    if (a > b && !(backward && random.Below(6) == 0)) std::swap(a, b);
    // The first link joins two tasks the loop check walks through; no link
    // joins two hammocks (those links are checked apart, one by one).
    if (links.empty() && (IsLevelOfEffort(a) || IsLevelOfEffort(b))) continue;
    if (IsLevelOfEffort(a) && IsLevelOfEffort(b)) continue;
    // Two tasks are joined once but for the repeats (another type or
    // direction between them sends the links one by one).
    if (std::any_of(links.begin(), links.end(), [&](const XerLink& link) {
          return std::min(link.predecessor, link.successor) == std::min(a, b) &&
                 std::max(link.predecessor, link.successor) == std::max(a, b);
        }))
      continue;
    links.push_back({b, a, types[random.Below(4)], hours[random.Below(4)]});
  }
  return links;
}

class XerLinkImport {
 public:
  explicit XerLinkImport(const std::string& content) : prompt_(std::make_shared<XerScriptedPrompt>()) {
    const std::filesystem::path file = test_.WriteFile("links.xer", content);
    test_.Context().SetPrompt(prompt_);
    prompt_->ScriptChoice({0, kXerPlanDays}, {false, true}, {"", "8"});
    XerTestImport done = RunXerTestImport(test_, file);
    result_ = done.result;
    warnings_ = std::move(done.warnings);
  }

  int Result() const { return result_; }
  CBrenmoDoc& Plan() { return *test_.Host().plans.at(0); }
  std::vector<std::string>& Warnings() { return warnings_; }
  std::vector<std::string> LinkTable() { return LinkTableRows(Plan()); }

 private:
  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  int result_ = 0;
  std::vector<std::string> warnings_;
};

TEST(XerLinkPlacementTest, RandomFilesEndAsTheOneByOneChecksLeaveThem) {
  int refusals = 0;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    Numbers random(seed);
    const int activities = 20 + random.Below(30);
    const int nodes = 2 + random.Below(10);
    std::vector<XerLink> links = RandomLinks(random, activities, activities + random.Below(activities), seed % 3 == 0);
    Numbers treeAgain(seed * 7);
    Numbers tree(seed * 7);
    XerLinkImport placed(XerText(tree, activities, nodes, links));
    // The same file with the first link's reverse added last: a loop.
    links.push_back({links[0].predecessor, links[0].successor, "PR_FS", "0"});
    XerLinkImport oneByOne(XerText(treeAgain, activities, nodes, links));
    ASSERT_EQ(placed.Result(), 1);
    ASSERT_EQ(oneByOne.Result(), 1);
    EXPECT_EQ(placed.LinkTable(), oneByOne.LinkTable()) << "seed " << seed;
    // The one-by-one run tells the refused last link as well; the first
    // line names the file's folder.
    std::vector<std::string>& warnings = oneByOne.Warnings();
    ASSERT_FALSE(warnings.empty());
    ASSERT_FALSE(placed.Warnings().empty());
    warnings.front() = placed.Warnings().front();
    const std::string last = "WARNING: The Finish to Start link between A" + std::to_string(links.back().predecessor) +
                             "  and  A" + std::to_string(links.back().successor) + " will not be added";
    const auto told = std::find_if(warnings.rbegin(), warnings.rend(),
                                   [&](const std::string& text) { return text.starts_with(last); });
    ASSERT_NE(told, warnings.rend()) << "seed " << seed;
    warnings.erase(std::next(told).base());
    EXPECT_EQ(placed.Warnings(), warnings) << "seed " << seed;
    refusals += static_cast<int>(std::count_if(warnings.begin(), warnings.end(), [](const std::string& text) {
      return text.find("will not be added") != std::string::npos;
    }));
  }
  EXPECT_GT(refusals, 10);
}

}  // namespace
}  // namespace quel
