// Relationships of enterprise projects as plan links, through the real
// bridge over a database filled from tasks_and_links.xer plus the rows each
// test adds: kinds, lags and their warnings, repeated and looping
// relationships, ends outside the plan, and the start constraints that
// outside predecessors give.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "document/brenmo_doc.h"
#include "exchange/xer/xer_dates.h"
#include "model/plan_texts.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_branch_cuts.h"
#include "tests/exchange/enterprise/kept_import_fixture.h"

namespace quel::enterprise {
namespace {

class EnterpriseRelationshipsTest : public testing::EnterpriseKeptImportTest {
 protected:
  static int Index(CBrenmoDoc& plan, const std::string& id) {
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t)->ID == id) return t;
    return -1;
  }
  // The lag of the link of that kind from one task to another; none when absent.
  static std::optional<int> LinkLag(CBrenmoDoc& plan, const std::string& from, const std::string& to, int kind) {
    const LinkPair pair = FindLinkPair(plan.GetRecords(), Index(plan, to), Index(plan, from), kind);
    if (!pair.Found()) return std::nullopt;
    return plan.GetRecords().GetLink(pair.own)->Lag;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  int Day(CBrenmoDoc& plan, int month, int day, int hour, int startSense) {
    return DateTimeToPlanTime(plan, OleDateTime(2009, month, day, hour, 0, 0), startSense);
  }

  // The links and lags of project 101 are those the XER import of the file gives.
  void ExpectTheLinksOfTheXerImport();
};

// Rows beside the file's own: every case of one project's relationships.
constexpr const char* kLinkCases =
    "INSERT INTO TASKPRED VALUES ('20','9','6','101','101','PR_FS','16',NULL);"    // C2 -> B1, 2 days
    "INSERT INTO TASKPRED VALUES ('21','7','6','101','101','PR_FS','3',NULL);"     // C2 -> X1, rounds to 0
    "INSERT INTO TASKPRED VALUES ('22','9','7','101','101','PR_SF','-5',NULL);"    // X1 -> B1, -1 day
    "INSERT INTO TASKPRED VALUES ('23','6','6','101','101','PR_FS','0',NULL);"     // a self-link
    "INSERT INTO TASKPRED VALUES ('24','9','7','101','101','5','0',NULL);"         // a type not known
    "INSERT INTO TASKPRED VALUES ('25','50','5','101','102','PR_FS','0',NULL);"    // successor outside
    "INSERT INTO TASKPRED VALUES ('26','6','5','101','101','PR_FF','abc',NULL);"   // a lag that is no number
    "INSERT INTO TASKPRED VALUES ('27','777','888','101','101','PR_FS','0',NULL);" // both ends unknown
    "INSERT INTO TASKPRED VALUES ('28','6','9','101','101','PR_FS','0',NULL);";    // closes C2 -> B1 -> C2

TEST_F(EnterpriseRelationshipsTest, RelationshipsBecomeLinksWithTheirKindsAndLags) {
  Sql(kLinkCases);
  CBrenmoDoc* plan = Import("101");
  ASSERT_NE(plan, nullptr);
  const std::string warnings = Warnings();
  // Day plan of 8 hours: 2.5 hours round to 0 days, 4 to 1, 16 to 2, 3 to
  // 0 and -5 to -1.
  EXPECT_EQ(LinkLag(*plan, "A100", "A100-1", kLinkFinishToStart), 0);
  EXPECT_EQ(LinkLag(*plan, "A100-1", "A100-2", kLinkStartToStart), 1);
  EXPECT_EQ(LinkLag(*plan, "C2", "B1", kLinkFinishToStart), 2);
  EXPECT_EQ(LinkLag(*plan, "C2", "X1", kLinkFinishToStart), 0);
  EXPECT_EQ(LinkLag(*plan, "X1", "B1", kLinkStartToFinish), -1);
  EXPECT_EQ(LinkLag(*plan, "C1", "C2", kLinkFinishToFinish), 0);
  EXPECT_EQ(LinkLag(*plan, "B1", "C2", kLinkFinishToStart), std::nullopt) << "it would close a loop";

  EXPECT_NE(warnings.find("WARNING: A100 to A100-1 FS Lag changed from 0.31 days to 0.00 days\n"), std::string::npos)
      << warnings;
  EXPECT_EQ(Count(warnings, "A100 to A100-1"), 1) << "the repeated relationship is not told";
  EXPECT_NE(warnings.find("WARNING: A100-1 to A100-2 SS Lag changed from 0.50 days to 1.00 days\n"),
            std::string::npos);
  EXPECT_NE(warnings.find("WARNING: C2 to X1 FS Lag changed from 0.38 days to 0.00 days\n"), std::string::npos);
  EXPECT_EQ(warnings.find("C2 to B1 FS Lag"), std::string::npos) << "16 hours are 2 whole days";
  EXPECT_NE(warnings.find("WARNING: X1 to B1 SF Lag changed from -0.6"), std::string::npos);
  EXPECT_NE(warnings.find("WARNING: C1 to C2 FF Lag changed from abc to 0.00 days\n"), std::string::npos);
  EXPECT_NE(warnings.find("WARNING: A100-2 to C1, Link type PR_XX is not supported\n"), std::string::npos);
  EXPECT_NE(warnings.find("WARNING: X1 to B1, Link type 5 is not supported\n"), std::string::npos);
  EXPECT_NE(warnings.find("WARNING: The Finish to Start link between C2  and  C2 will cause a loop and will not be "
                          "added.\n"),
            std::string::npos);
  EXPECT_NE(warnings.find("WARNING: The Finish to Start link between B1  and  C2 will cause a loop and will not be "
                          "added.\n"),
            std::string::npos);
  // The lines keep the answer's order.
  EXPECT_LT(warnings.find("A100 to A100-1 FS Lag"), warnings.find("Link type PR_XX"));
  EXPECT_LT(warnings.find("between C2  and  C2"), warnings.find("Link type 5"));
}

TEST_F(EnterpriseRelationshipsTest, EndsOutsideThePlanAreToldAndOutsidePredecessorsKept) {
  Sql(kLinkCases);
  CBrenmoDoc* plan = Import("101");
  ASSERT_NE(plan, nullptr);
  const std::string warnings = Warnings();
  EXPECT_NE(warnings.find("WARNING: Cross Project Link(fs) to task 'A100-2 - Build' could not be added\n"),
            std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find("WARNING: Cross Project Link(ss) to task 'A100-2 - Build' could not be added\n"),
            std::string::npos);
  EXPECT_NE(warnings.find("WARNING: Cross Project Link(fs) from task 'C1 - Fixed finish' could not be added\n"),
            std::string::npos);
  EXPECT_NE(warnings.find("WARNING: Cross Project Link(fs) to task 'unknown' could not be added\n"),
            std::string::npos);

  // A record and a note for each outside predecessor; none for an outside
  // successor or two unknown ends.
  std::vector<std::string> records;
  for (const ExternalLinkRecord& record : importer_->LinkState().externalLinks)
    records.push_back(record.externalActivityObjectId + ">" + record.localActivityObjectId + ":" +
                      std::to_string(record.typeCode) + "/" + std::to_string(record.lag));
  std::sort(records.begin(), records.end());
  EXPECT_EQ(records, (std::vector<std::string>{"50>3:0/0", "51>3:2/1", "51>6:0/0", "999>1:0/0"}));
  EXPECT_EQ(plan->GetTask(Index(*plan, "A100-2"))->Notes2,
            "MISSING: External (fs) link from task_id = 50, proj_id = 102\r\n"
            "MISSING: External (ss) link from task_id = 51, proj_id = 102\r\n");
  EXPECT_EQ(plan->GetTask(Index(*plan, "C1"))->Notes2, "");
  EXPECT_TRUE(importer_->Log().WarningsFlag());
}

TEST_F(EnterpriseRelationshipsTest, OutsidePredecessorsGiveStartConstraintsAtTheirEarlyDates) {
  Sql("UPDATE TASK SET early_start_date = '2009-03-10 08:00', early_end_date = '2009-03-12 16:00' "
      "WHERE task_id = '50';"
      "UPDATE TASK SET early_start_date = '2009-03-16 08:00', early_end_date = '2009-03-18 16:00' "
      "WHERE task_id = '51';"
      // Finish to finish from 50 on B1 (one day); finish to start on C1,
      // which has its own constraint.
      "INSERT INTO TASKPRED VALUES ('30','9','50','101','102','PR_FF','0',NULL);"
      "INSERT INTO TASKPRED VALUES ('31','5','50','101','102','PR_FS','0',NULL);");
  CBrenmoDoc* plan = Import("101");
  ASSERT_NE(plan, nullptr);
  const CTask& build = *plan->GetTask(Index(*plan, "A100-2"));
  // FS from 50 allows the day after 12 March, SS from 51 with a day's lag
  // the 17th: the later one.
  EXPECT_EQ(build.ConstraintType, kConstraintStartOnOrAfter);
  EXPECT_EQ(build.ConstraintDate, Day(*plan, 3, 16, 8, 1) + 1);
  const CTask& late = *plan->GetTask(Index(*plan, "C2"));
  EXPECT_EQ(late.ConstraintType, kConstraintAsLateAsPossible) << "imported constraint kept";
  // B1 lasts a day and may finish no earlier than 50 does: it starts on 12 March.
  const CTask& b1 = *plan->GetTask(Index(*plan, "B1"));
  EXPECT_EQ(b1.ConstraintType, kConstraintStartOnOrAfter);
  EXPECT_EQ(b1.ConstraintDate, Day(*plan, 3, 12, 8, 1));
  const CTask& fixed = *plan->GetTask(Index(*plan, "C1"));
  EXPECT_EQ(fixed.ConstraintType, kConstraintFinishOn) << "imported constraint kept";
  // 999 is not in the database: its lag alone, the day after.
  const CTask& survey = *plan->GetTask(Index(*plan, "A100"));
  EXPECT_EQ(survey.ConstraintType, kConstraintStartOnOrAfter);
  EXPECT_EQ(survey.ConstraintDate, 1);
}

TEST_F(EnterpriseRelationshipsTest, InHourPlansAFinishDrivenConstraintStartsTheHourAfterTheFinish) {
  profile_->WriteProfileInt("Varendel", "LastPlanningUnit", 1);
  Sql("UPDATE TASK SET early_start_date = '2009-03-10 09:00', early_end_date = '2009-03-12 15:00' "
      "WHERE task_id = '50';"
      "UPDATE TASK SET early_start_date = '2009-03-16 10:00', early_end_date = '2009-03-18 15:00' "
      "WHERE task_id = '51';"
      "DELETE FROM TASKPRED WHERE task_pred_id = '6';");
  CBrenmoDoc* plan = Import("101");
  ASSERT_NE(plan, nullptr);
  ASSERT_EQ(plan->GetSubUnitsPerDay(), 24);
  // Finish to start from 50 finishing at 15:00: the hour from 15:00 on.
  EXPECT_EQ(plan->GetTask(Index(*plan, "A100-2"))->ConstraintDate, Day(*plan, 3, 12, 15, 1));
  EXPECT_EQ(plan->GetTask(Index(*plan, "C2"))->ConstraintType, kConstraintAsLateAsPossible);
}

TEST_F(EnterpriseRelationshipsTest, EachOutsideActivityIsFetchedOncePerImport) {
  // Activity 60 of a third project drives tasks of both imported projects.
  Sql("INSERT INTO PROJECT (proj_id, proj_short_name, plan_start_date, last_recalc_date, clndr_id) "
      "VALUES ('103','EAST','2009-03-02 08:00','2009-03-09 08:00','1');"
      "INSERT INTO TASK (task_id, proj_id, wbs_id, clndr_id, task_type, task_code, task_name, remain_drtn_hr_cnt, "
      "early_start_date, early_end_date) VALUES ('60','103','30','1','TT_Task','E1','East','8',"
      "'2009-03-11 08:00','2009-03-11 16:00');"
      "INSERT INTO TASKPRED VALUES ('40','3','60','101','103','PR_FS','0',NULL);"
      "INSERT INTO TASKPRED VALUES ('41','51','60','102','103','PR_FS','0',NULL);");
  CBrenmoDoc* plan = Import("101,102");
  ASSERT_NE(plan, nullptr);
  // One answer per project; the outside activity is only in the first.
  std::map<int, std::string> answers;
  for (const auto& entry : std::filesystem::directory_iterator(ImportSetup().folders.working)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("EXT")) continue;
    // The bridge writes UTF-16: the ASCII letters of each element name
    // are every other byte.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    std::erase(text, '\0');
    answers[std::atoi(name.c_str() + 3)] = text;
  }
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(Count(answers.begin()->second, "<Activity>"), 1);
  EXPECT_EQ(Count(answers.rbegin()->second, "<Activity>"), 0);
  // Both successors still take the date.
  const int expected = Day(*plan, 3, 11, 16, 0) + 1;
  // Two projects: their IDs carry the project's.
  EXPECT_EQ(plan->GetTask(Index(*plan, "WEST-W2"))->ConstraintDate, expected);
  EXPECT_EQ(plan->GetTask(Index(*plan, "WEST-W2"))->ConstraintType, kConstraintStartOnOrAfter);
  EXPECT_EQ(plan->GetTask(Index(*plan, "NORTH-A100-2"))->ConstraintDate, expected);
  EXPECT_EQ(Warnings().find("will cause a loop"), std::string::npos) << "the repeated relationship is not told";
}

TEST_F(EnterpriseRelationshipsTest, AFailedFetchOfOutsideActivitiesEndsTheImport) {
  CBrenmoDoc* made = nullptr;
  // The bridge cannot write its answer where a folder stands.
  CBrenmoDoc* plan = Import("101", ImporterVersion::V6, [&] {
    for (int n = 1; n <= 200; ++n)
      std::filesystem::create_directories(ImportSetup().folders.working / ("EXT" + std::to_string(n) + ".xml"));
  });
  EXPECT_EQ(plan, nullptr);
  ASSERT_FALSE(host_.plans.empty());
  made = host_.plans.back().get();
  EXPECT_NE(std::find(host_.closed.begin(), host_.closed.end(), made), host_.closed.end()) << "the plan is closed";
  const auto shown = std::find_if(prompt_->shownMessages.begin(), prompt_->shownMessages.end(), [](const std::string& m) {
    return m.find("Method CVantryJLink::GetExternalActivities Failed") != std::string::npos;
  });
  EXPECT_NE(shown, prompt_->shownMessages.end());
}

// The relationships are asked for while the tasks go in; their failure is
// still told at their step, with its method, and ends the import there.
TEST_F(EnterpriseRelationshipsTest, AFailedRelationshipsExportEndsTheImportAtItsStep) {
  CBrenmoDoc* plan = Import("101", ImporterVersion::V6, [&] {
    for (int n = 1; n <= 200; ++n)
      std::filesystem::create_directories(ImportSetup().folders.working / ("REL" + std::to_string(n) + ".xml"));
  });
  EXPECT_EQ(plan, nullptr);
  ASSERT_FALSE(host_.plans.empty());
  CBrenmoDoc* made = host_.plans.back().get();
  EXPECT_NE(std::find(host_.closed.begin(), host_.closed.end(), made), host_.closed.end()) << "the plan is closed";
  EXPECT_GT(made->GetTaskCount(), 0) << "the tasks went in before the relationships' step";
  const auto shown = std::find_if(prompt_->shownMessages.begin(), prompt_->shownMessages.end(), [](const std::string& m) {
    return m.find("Method CVantryJLink::GetRelationships(101, ") != std::string::npos &&
           m.find("REL") != std::string::npos && m.find("Is a directory") != std::string::npos;
  });
  EXPECT_NE(shown, prompt_->shownMessages.end());
}

// The XER import of the same file links the same tasks with the same lags.
// Accepted difference: a relationship with a missing predecessor (999) is
// passed over by the XER import and made an outside predecessor here.
void EnterpriseRelationshipsTest::ExpectTheLinksOfTheXerImport() {
  CBrenmoDoc* enterprise = Import("101");
  ASSERT_NE(enterprise, nullptr);
  CBrenmoDoc* xer = ImportFixtureAsXer();
  ASSERT_NE(xer, nullptr);
  const auto logicLinks = [](CBrenmoDoc& plan) {
    std::vector<std::string> links;
    const PlanRecords& records = plan.GetRecords();
    for (int t = 0; t < plan.GetTaskCount(); ++t) {
      const CTask& task = *plan.GetTask(t);
      if (task.ExternalUnique <= 0) continue;
      for (int l = task.FirstLink; l >= 0 && l < task.FirstLink + task.PredecessorCount; ++l) {
        const CLink& link = *records.GetLink(l);
        if (IsHierarchyLinkKind(link.Kind)) continue;
        links.push_back(plan.GetTask(link.Task)->ID + ">" + task.ID + ":" + std::to_string(link.Kind) + "/" +
                        std::to_string(link.Lag));
      }
    }
    std::sort(links.begin(), links.end());
    return links;
  };
  const std::vector<std::string> mine = logicLinks(*enterprise);
  EXPECT_FALSE(mine.empty());
  EXPECT_EQ(mine, logicLinks(*xer));
}

TEST_F(EnterpriseRelationshipsTest, LinksMatchTheXerImportOfTheSameFile) { ExpectTheLinksOfTheXerImport(); }

// The same import, the database on the throwaway PostgreSQL cluster.
using EnterpriseRelationshipsPostgresTest = testing::OnTheCluster<EnterpriseRelationshipsTest>;

TEST_F(EnterpriseRelationshipsPostgresTest, LinksMatchTheXerImportOfTheSameFile) { ExpectTheLinksOfTheXerImport(); }

}  // namespace
}  // namespace quel::enterprise
